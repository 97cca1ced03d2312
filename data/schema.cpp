/*
 * Describes every table of the system and the UserTab permission flags as data, each list built
 * once on first use and kept for the life of the program, so the pointers that the look-ups return
 * stay valid. Before a write, prepareValues brings dates to yyyy-MM-dd, counts widths in
 * characters and refuses NUL characters. createStatement names each check constraint after its
 * table and column, and explainCheckFailure reads those names back out of a store's error to give
 * the same sentence that describeBadValue gives. Changing the constraint names in one place means
 * changing the pattern in the other.
 */
#include "data/schema.h"

#include "data/database.h"
#include "data/dberror.h"

#include <QDate>
#include <QRegularExpression>

namespace data {

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const auto &c : columns)
        names << c.name;
    return names;
}

// The pointer is into this definition's columns, and the first case-insensitive match wins.
const ColumnDef *TableDef::column(const QString &name) const
{
    for (const auto &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace schema {
namespace {

// Text columns get 255 characters unless told otherwise; a width of 0, as for the UserTab
// password, means no limit.
ColumnDef text(const char *name, const char *caption, int width = 255)
{
    return ColumnDef{.name = QString::fromUtf8(name), .caption = QString::fromUtf8(caption), .kind = ColumnKind::Text, .width = width};
}
// The width stays at its default of 255, so createStatement stores a score as TEXT with a length
// check of 255, and prepareValues checks that width too.
ColumnDef integer(const char *name, const char *caption)
{
    return ColumnDef{.name = QString::fromUtf8(name), .caption = QString::fromUtf8(caption), .kind = ColumnKind::Integer};
}
ColumnDef date(const char *name, const char *caption)
{
    return ColumnDef{.name = QString::fromUtf8(name), .caption = QString::fromUtf8(caption), .kind = ColumnKind::Date, .width = 0};
}

std::vector<TableDef> buildTables()
{
    std::vector<TableDef> t;
    // Column order here is the stored order, because createStatement emits the columns in vector
    // order.
    t.push_back({"DanganTab",
                 {text("D_Nj", "年级", 8), text("D_Class", "班级", 8), text("D_Xh", "学号", 10), text("D_Name", "姓名", 8),
                  text("D_Sex", "性别", 2), date("D_Birthday", "出生年月"), text("D_Mz", "民族", 10), text("D_Jg", "籍贯", 10),
                  text("D_Addr", "家庭地址", 50), text("D_Yzbm", "邮政编码", 8), text("D_Telphone", "联系电话", 14),
                  date("D_Rsdate", "入学时间"), text("D_Bz", "备注", 50)}});
    t.push_back({"ClassTab",
                 {text("D_Nj", "年级", 20), text("D_Bj", "班级", 20), text("D_Js", "教室", 8), text("D_Rs", "人数", 4),
                  text("D_Bzr", "班主任", 10), text("D_Memo", "备注", 50)}});
    {
        // The user name and the unbounded password come first, then one 255-wide text column per
        // permission flag, in flag-number order.
        TableDef users{"UserTab", {text("D_UserName", "用户名"), text("D_PassWord", "密码", 0)}};
        for (const auto &f : permissionFlags())
            users.columns.push_back(ColumnDef{.name = f.column, .caption = f.caption, .kind = ColumnKind::Text, .width = 255});
        t.push_back(users);
    }
    t.push_back({"JFTab",
                 {text("J_Nj", "年级", 8), text("J_Class", "班级", 8), text("J_Name", "姓名", 8), text("J_Xh", "学号", 20),
                  text("J_Xq", "学期", 20), text("J_Bcjf", "本期交费", 10), text("J_Bcqf", "本期欠费", 10),
                  text("J_Ljqf", "累计欠费", 10), date("J_Datetime", "交费时间"), text("J_Czy", "操作员", 8)}});
    t.push_back({"XueFeiTab",
                 {text("X_Nj", "年级"), text("X_Class", "班级"), text("X_Xq", "学期"), text("X_Fylx", "费用类型"),
                  text("X_Xf", "金额")}});
    t.push_back({"FYLXTab", {text("D_Fylx", "费用类型")}});
    t.push_back({"FYTab", {text("F_Nj", "年级"), text("F_Class", "班级"), text("F_Xq", "学期"), text("F_Fy", "费用类型")}});
    t.push_back({"BaseKCTab",
                 {text("B_Nj", "年级", 10), text("B_Class", "班级", 10), text("B_Xq", "学期", 20), text("B_Kcmc", "课程名称", 20),
                  text("B_Jc", "教材", 20), text("B_Techer", "任课教师", 10), text("B_Ks", "课时", 4),
                  text("B_Js", "上课地点", 20), text("B_Kcxz", "课程性质", 6), text("B_Ksxz", "考试性质", 6)}});
    // CJTab and CFTab both use a C_ prefix; look-ups always go through one table, so the shared
    // names never clash.
    t.push_back({"CJTab",
                 {text("C_Nj", "年级"), text("C_Class", "班级"), text("C_Name", "姓名"), text("C_Xh", "学号"),
                  text("C_Xq", "学期"), text("C_Kcmc", "课程名称"), integer("C_Fs", "分数")}});
    t.push_back({"WGTab",
                 {text("W_Nj", "年级"), text("W_Class", "班级"), text("W_Xq", "学期"), text("W_Name", "姓名"),
                  text("W_Xh", "学号"), date("W_KsDateTime", "考试时间"), text("W_Kskm", "考试科目"),
                  text("W_Ksdd", "考试地点"), text("W_Wglx", "违规类型"), text("W_Memo", "备注")}});
    t.push_back({"JLTab",
                 {text("L_Nj", "年级", 10), text("L_Class", "班级", 10), text("L_Xq", "学期", 20), text("L_Name", "姓名", 8),
                  text("L_Xh", "学号", 10), text("L_Sex", "性别", 2), date("L_Date", "奖励日期"), text("L_Nx", "奖励类型", 20),
                  text("L_Yy", "奖励原因", 50)}});
    t.push_back({"CFTab",
                 {text("C_Nj", "年级", 10), text("C_Class", "班级", 10), text("C_Xq", "学期", 20), text("C_Name", "姓名", 8),
                  text("C_Xh", "学号", 10), text("C_Sex", "性别", 2), date("C_Date", "处罚时间"), text("C_Nx", "处罚类型", 20),
                  text("C_Yy", "处罚原因", 50)}});
    t.push_back({"JxjTab",
                 {text("J_Nj", "年级", 10), text("J_Class", "班级", 5), text("J_Name", "姓名", 10), text("J_Xh", "学号", 10),
                  text("J_Xq", "学期", 20), text("J_Jx", "奖项", 10), text("J_Je", "金额", 5), text("J_Memo", "备注", 50)}});
    t.push_back({"ZxdkTab",
                 {text("Z_Nj", "年级", 10), text("Z_Class", "班级", 10), text("Z_Name", "姓名", 8), text("Z_Xh", "学号", 10),
                  date("Z_DateTime", "贷款时间"), text("Z_Xq", "学期", 20), text("Z_Money", "金额", 5), text("Z_Memo", "备注", 50)}});
    return t;
}

std::vector<PermissionFlag> buildFlags()
{
    // Each flag's number comes from its position in this table (the first row gets 1 and the last
    // gets 51). Inserting a row in the middle renumbers every later flag and its check box.
    static const char *const rows[][2] = {
        {"D_Bjzj", "班级增加权限"},   {"D_Bjll", "班级浏览权限"},   {"D_Bjcx", "班级查询权限"},     {"D_Dazj", "档案增加权限"},
        {"D_Dall", "档案浏览权限"},   {"D_Dacx", "档案查询权限"},   {"D_Xfll", "学费浏览权限"},     {"D_Xfzj", "学费增加权限"},
        {"D_Xfcx", "学费查询权限"},   {"D_Jfll", "交费浏览权限"},   {"D_Jfzj", "交费增加权限"},     {"D_Jfcx", "交费查询权限"},
        {"D_Jbkcsz", "课程设置权限"}, {"D_Bjkcsz", "浏览年级课程"}, {"D_Techerll", "浏览教师课程"}, {"D_Cjzj", "成绩增加权限"},
        {"D_Cjll", "成绩浏览权限"},   {"D_Cjcx", "成绩查询权限"},   {"D_Kslxsz", "考试违规处理"},   {"D_Jlll", "奖励浏览权限"},
        {"D_Jlzj", "奖励增加权限"},   {"D_Jlcx", "奖励查询权限"},   {"D_Cfll", "处罚浏览权限"},     {"D_Cfzj", "处罚增加权限"},
        {"D_Cfcx", "处罚查询权限"},   {"D_Bjtj", "班级统计权限"},   {"D_Datj", "档案统计权限"},     {"D_Jftj", "交费统计权限"},
        {"D_Kctj", "课程统计权限"},   {"D_Cjtj", "成绩统计权限"},   {"D_Jctj", "奖励统计权限"},     {"D_Sjbf", "数据备份权限"},
        {"D_Sjhf", "数据恢复权限"},   {"D_Stsz", "系统设置权限"},   {"D_Zjyf", "增加用户权限"},     {"D_Qxgl", "权限管理权限"},
        {"D_Xgmm", "修改密码权限"},   {"D_Yhsc", "删除用户权限"},   {"D_Yhll", "浏览用户权限"},     {"D_Cftj", "处罚统计权限"},
        {"D_Jxjll", "奖学金浏览权限"}, {"D_Jxjzj", "奖学金增加权限"}, {"D_Jxjcx", "奖学金查询权限"}, {"D_Zxdkll", "贷款浏览权限"},
        {"D_Zxdkzj", "贷款增加权限"}, {"D_Zxdkcx", "贷款查询权限"}, {"D_Kccx", "课程查询权限"},     {"D_Jxjtj", "奖学金统计权限"},
        {"D_Zxdktj", "助学贷款统计权限"}, {"D_Fylxsz", "费用类型设置权限"}, {"D_Bjfysz", "班级类型设置权限"},
    };
    std::vector<PermissionFlag> flags;
    int n = 0;
    for (const auto &r : rows)
        flags.push_back({++n, QString::fromUtf8(r[0]), QString::fromUtf8(r[1])});
    return flags;
}

} // namespace

const std::vector<PermissionFlag> &permissionFlags()
{
    // A function-local static is initialised once, even with several threads, and is never
    // rebuilt.
    static const std::vector<PermissionFlag> flags = buildFlags();
    return flags;
}

const std::vector<TableDef> &tables()
{
    static const std::vector<TableDef> all = buildTables();
    return all;
}

const TableDef *findTable(const QString &name)
{
    for (const auto &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const ColumnDef *findColumn(const QString &table, const QString &column)
{
    const TableDef *t = findTable(table);
    return t ? t->column(column) : nullptr;
}

// ClassTab, UserTab, FYLXTab, FYTab and WGTab are not carried, and callers rely on the order given
// here.
QStringList transferableTables()
{
    return {QStringLiteral("DanganTab"), QStringLiteral("JFTab"),  QStringLiteral("CJTab"),
            QStringLiteral("JLTab"),     QStringLiteral("CFTab"),  QStringLiteral("JxjTab"),
            QStringLiteral("ZxdkTab"),   QStringLiteral("XueFeiTab"), QStringLiteral("BaseKCTab")};
}

QString describeBadValue(const QString &table, const QString &column, bool badDate)
{
    const ColumnDef *def = findColumn(table, column);
    // An unknown column falls back to its own name, and its width shows as 0 in the sentence.
    const QString caption = def && !def->caption.isEmpty() ? def->caption : column;
    if (badDate)
        return QStringLiteral("“%1”不是有效的日期，未能保存。").arg(caption);
    return QStringLiteral("“%1”的内容过长，最多 %2 个字符，未能保存。").arg(caption).arg(def ? def->width : 0);
}

QString explainCheckFailure(const QString &reason, const QString &fallback)
{
    // For example, "CHECK constraint failed: len_JFTab_J_Xh" gives len, JFTab and J_Xh, so the
    // sentence quotes the J_Xh caption and a width of 20. The table part allows letters only, so
    // the first underscore after it ends the table name, and \w+ keeps the underscores of the
    // column name.
    static const QRegularExpression named(QStringLiteral("CHECK constraint failed: (len|date)_([A-Za-z]+)_(\\w+)"));
    const QRegularExpressionMatch m = named.match(reason);
    if (!m.hasMatch())
        return fallback;
    return describeBadValue(m.captured(2), m.captured(3), m.captured(1) == QLatin1String("date"));
}

namespace {

// Accepts a QDate, or a text such as 2006-9-1, 2006/09/01 or 2006-09-01T00:00:00.
QVariant normaliseDate(const QVariant &value, bool *ok)
{
    *ok = true;
    // A missing value is a valid null date, and ok stays true.
    if (!value.isValid() || value.isNull())
        return {};
    // An invalid QDate becomes null instead of an error.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate)) : QVariant();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(Qt::ISODate);
    const QString t = value.toString().trimmed();
    if (t.isEmpty())
        return {};
    // Anything after the first space or T is dropped: "2006-09-01T00:00:00" and "2006/9/1 8:00"
    // both keep only their dates. The formats are tried in turn and the first that parses wins, so
    // "2006-9-1" is stored as "2006-09-01".
    const QString head = t.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0);
    for (const char *fmt : {"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(head, QString::fromLatin1(fmt));
        if (d.isValid())
            return d.toString(Qt::ISODate);
    }
    *ok = false;
    // The unparsed value comes back with ok false, and prepareValues then throws.
    return value;
}

} // namespace

// Counts code points: a low surrogate that follows a high one is not counted again. For example,
// "a" followed by an emoji is three UTF-16 units but two characters. An unpaired surrogate counts
// as one.
qsizetype characterCount(const QString &text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate() || i == 0 || !text.at(i - 1).isHighSurrogate())
            ++n;
    return n;
}

// Unknown tables and unknown columns pass unchanged. QVariantMap iterates in key order, so the
// error names the first bad column in that order. Date values are rewritten in place.
void prepareValues(const QString &table, QVariantMap &values)
{
    const TableDef *t = findTable(table);
    if (!t)
        return;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const ColumnDef *c = t->column(it.key());
        if (!c)
            continue;
        // Dates are handled first, so a date column never reaches the width or NUL checks.
        if (c->kind == ColumnKind::Date) {
            bool ok = true;
            it.value() = normaliseDate(it.value(), &ok);
            if (!ok)
                throw DbError(describeBadValue(t->name, c->name, true), QStringLiteral("bad date for ") + c->name);
        } else if (c->width > 0 && !it.value().isNull() && characterCount(it.value().toString()) > c->width) {
            throw DbError(describeBadValue(t->name, c->name, false), QStringLiteral("value too long for ") + c->name);
        } else if (it.value().typeId() == QMetaType::QString && it.value().toString().contains(QChar(0))) {
            // The server store would cut the text at the NUL: neither store keeps it.
            const QString caption = c->caption.isEmpty() ? c->name : c->caption;
            throw DbError(QStringLiteral("“%1”中含有空字符，未能保存。").arg(caption), QStringLiteral("NUL in ") + c->name);
        }
    }
}

bool fitsWidth(const QString &table, const QString &column, const QString &text)
{
    const ColumnDef *c = findColumn(table, column);
    // An unknown table or column fits, and so does any value in a Date or Integer column.
    return !c || c->kind != ColumnKind::Text || c->width <= 0 || characterCount(text) <= c->width;
}

void checkWidths(const QString &table, const QVariantMap &values)
{
    // The checks run on a copy, so the caller's values keep their original form and only the
    // exception matters.
    QVariantMap copy = values;
    prepareValues(table, copy);
}

QString createStatement(const TableDef &table)
{
    QStringList parts;
    for (const auto &c : table.columns) {
        if (c.kind == ColumnKind::Date) {
            // The constraint names date_<table>_<column> and len_<table>_<column> are the ones
            // explainCheckFailure parses. A stored date must equal what date() gives back for it.
            parts << QStringLiteral("\"%1\" DATE CONSTRAINT \"date_%2_%1\" CHECK (\"%1\" IS NULL OR \"%1\" = date(\"%1\"))")
                         .arg(c.name, table.name);
        } else if (c.width > 0) {
            // length() counts characters as characterCount does, so the store's check and
            // prepareValues agree on what fits.
            parts << QStringLiteral("\"%1\" TEXT CONSTRAINT \"len_%2_%1\" CHECK (length(\"%1\") <= %3)")
                         .arg(c.name, table.name)
                         .arg(c.width);
        } else {
            parts << QStringLiteral("\"%1\" TEXT").arg(c.name);
        }
    }
    return QStringLiteral("create table \"%1\" (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
}

void createTables(Database &db, const QStringList &tableNames)
{
    // All tables are created in one transaction, and commit is reached only when every name is
    // known.
    Transaction tx(db);
    for (const auto &name : tableNames) {
        const TableDef *t = findTable(name);
        if (!t)
            throw DbError(QStringLiteral("未知的数据表：%1").arg(name), QStringLiteral("unknown table ") + name);
        db.createTable(*t);
    }
    tx.commit();
}

} // namespace schema
} // namespace data
