/*
 * Defines the four record sets a sheet can be imported into as a static table, built once on first
 * use. The field helpers build each column's accepted headers, rule and required flag. Sets that
 * the database-file import also knows borrow its key through transferKey. matchHeaders normalises
 * each sheet header with bareHeader and gives it to the first field that accepts it and is still
 * free. The resulting column list feeds Mapping.columns in rowchecks.
 */
#include "tools/sheetimport/sheettargets.h"

#include "data/transfer.h"

#include <QRegularExpression>

namespace sheetimport {

namespace {

// Headers are read as UTF-8 because the literals passed in hold Chinese text; the first one
// becomes the field's caption.
TargetField field(const char *column, std::initializer_list<const char *> headers, Rule rule = Rule::Text,
                  bool required = false)
{
    TargetField f{.column = QString::fromLatin1(column), .rule = rule, .required = required};
    for (const char *h : headers)
        f.headers << QString::fromUtf8(h);
    return f;
}

TargetField required(const char *column, std::initializer_list<const char *> headers, Rule rule = Rule::Text)
{
    return field(column, headers, rule, true);
}

// The key of the database-file import's set on the same table.
QStringList transferKey(const char *table)
{
    // Returns an empty key when no transfer set uses the table.
    for (const auto &set : data::transfer::sets())
        if (set.table == QLatin1String(table))
            return set.key;
    return {};
}

// The order of push_back is the order the window shows: students, classes, course settings, grade
// sheets.
std::vector<SheetTarget> buildTargets()
{
    std::vector<SheetTarget> t;
    t.push_back({
        .caption = QStringLiteral("学生档案"),
        .table = QStringLiteral("DanganTab"),
        .fields = {required("D_Nj", {"年级", "入学年级"}), required("D_Class", {"班级", "班别", "所在班级", "班级名称"}),
                   required("D_Xh", {"学号", "学生编号", "学籍号"}), required("D_Name", {"姓名", "学生姓名"}),
                   field("D_Sex", {"性别"}, Rule::Sex), field("D_Birthday", {"出生年月", "出生日期", "生日"}, Rule::Date),
                   field("D_Mz", {"民族"}), field("D_Jg", {"籍贯", "生源地"}),
                   field("D_Addr", {"家庭地址", "家庭住址", "地址", "通讯地址"}), field("D_Yzbm", {"邮政编码", "邮编"}),
                   field("D_Telphone", {"联系电话", "电话", "电话号码", "手机", "手机号码", "联系方式"}),
                   field("D_Rsdate", {"入学时间", "入学日期", "报到日期"}, Rule::Date), field("D_Bz", {"备注", "说明"})},
        .key = transferKey("DanganTab"),
        .gradeColumn = QStringLiteral("D_Nj"),
        .classColumn = QStringLiteral("D_Class"),
    });
    // The class register has no grade or class column of its own, so the class-register check
    // never applies to it. Its key is written out and matches kClassKey in sheetwrite.cpp.
    t.push_back({
        .caption = QStringLiteral("班级"),
        .table = QStringLiteral("ClassTab"),
        .fields = {required("D_Nj", {"年级"}), required("D_Bj", {"班级", "班级名称", "班别"}), field("D_Js", {"教室"}),
                   field("D_Rs", {"人数", "学生人数"}), field("D_Bzr", {"班主任"}), field("D_Memo", {"备注", "说明"})},
        .key = {QStringLiteral("D_Nj"), QStringLiteral("D_Bj")},
    });
    t.push_back({
        .caption = QStringLiteral("课程设置"),
        .table = QStringLiteral("BaseKCTab"),
        .fields = {required("B_Nj", {"年级"}), required("B_Class", {"班级", "班别"}), required("B_Xq", {"学期"}),
                   required("B_Kcmc", {"课程名称", "课程"}), field("B_Jc", {"教材"}),
                   field("B_Techer", {"任课教师", "教师", "授课教师"}), field("B_Ks", {"课时", "学时"}),
                   field("B_Js", {"上课地点", "地点", "教室"}), field("B_Kcxz", {"课程性质"}),
                   field("B_Ksxz", {"考试性质"})},
        .key = transferKey("BaseKCTab"),
        .gradeColumn = QStringLiteral("B_Nj"),
        .classColumn = QStringLiteral("B_Class"),
    });
    // The name is optional here; grade, class, student number, term, course and score are all
    // required, and the score must pass Rule::Score.
    t.push_back({
        .caption = QStringLiteral("学生成绩"),
        .table = QStringLiteral("CJTab"),
        .fields = {required("C_Nj", {"年级"}), required("C_Class", {"班级", "班别"}), field("C_Name", {"姓名", "学生姓名"}),
                   required("C_Xh", {"学号"}), required("C_Xq", {"学期"}), required("C_Kcmc", {"课程名称", "课程"}),
                   required("C_Fs", {"分数", "成绩", "得分"}, Rule::Score)},
        .key = transferKey("CJTab"),
        .gradeColumn = QStringLiteral("C_Nj"),
        .classColumn = QStringLiteral("C_Class"),
    });
    return t;
}

} // namespace

// Returns a pointer into fields, or nullptr when the column is not part of this target.
const TargetField *SheetTarget::field(const QString &column) const
{
    const int i = fieldIndex(column);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

// Linear search giving the first match. An empty column name, as the class register's grade and
// class columns are, finds nothing and yields -1.
int SheetTarget::fieldIndex(const QString &column) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].column == column)
            return int(i);
    return -1;
}

const std::vector<SheetTarget> &sheetTargets()
{
    // A function-local static is initialised once, even under concurrent first calls.
    static const std::vector<SheetTarget> all = buildTargets();
    return all;
}

QString bareHeader(const QString &header)
{
    // The greedy .* runs from the first opening bracket to the last closing one, of any bracket
    // kind. "出生日期（2005-09-01）*" loses the bracket part, then the "*", leaving "出生日期". Colons are
    // removed anywhere, so "学号:" becomes "学号".
    static const QRegularExpression remark(QStringLiteral("[（(【\\[].*[）)】\\]]"));
    static const QRegularExpression noise(QStringLiteral("[\\s\\x{3000}*＊:：]"));
    QString bare = header;
    bare.remove(remark);
    bare.remove(noise);
    return bare;
}

// used gives each field at most one sheet column. With headers [姓名, 学号, 姓名] on the student target
// the result is [D_Name, D_Xh, ""]. Matching ignores case and also accepts the column name itself,
// so "d_xh" maps to D_Xh. The result has one entry per header.
QStringList matchHeaders(const SheetTarget &target, const QStringList &headers)
{
    QStringList mapping;
    QStringList used;
    for (const QString &header : headers) {
        const QString bare = bareHeader(header);
        QString found;
        for (const auto &f : target.fields) {
            // A header that is blank after normalising maps to nothing.
            if (used.contains(f.column) || bare.isEmpty())
                continue;
            if (f.headers.contains(bare, Qt::CaseInsensitive) || f.column.compare(bare, Qt::CaseInsensitive) == 0) {
                found = f.column;
                break;
            }
        }
        if (!found.isEmpty())
            used << found;
        mapping << found;
    }
    return mapping;
}

} // namespace sheetimport
