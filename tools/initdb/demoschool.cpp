// A small sample school for a first look at the program: four grades of a
// few classes each, about three hundred students, and the records that hang
// on them. The same seed always gives the same school.
#include "tools/initdb/demoschool.h"

#include "tools/initdb/demoaid.h"
#include "tools/initdb/demorewards.h"
#include "tools/initdb/demoviolations.h"

#include "modules/fees/feerules.h"
#include "modules/grades/graderules.h"

#include "data/database.h"
#include "data/recordset.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <cmath>
#include <vector>

namespace demo {

using data::Database;

namespace {

// A small linear congruential generator of our own, so that the sample is
// the same with every compiler and standard library.
class Dice {
public:
    // The state is the whole generator. Each draw advances it once, so the sequence of values
    // depends only on the seed and on the order of the calls.
    explicit Dice(quint64 seed) : m_state(seed) {}
    int below(int n)
    {
        // Unsigned arithmetic wraps modulo 2^64, which makes the overflow part of the recurrence.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The high 31 bits are used because the low bits of such a generator repeat with short
        // periods. n must be positive, or the modulo divides by zero.
        return int((m_state >> 33) % quint64(n));
    }
    // Inclusive at both ends: between(26, 36) is 26 + below(11), so 26 to 36.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True for 0 to percent-1 out of 100 values: chance(55) succeeds on 55 of them.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T &pick(const std::vector<T> &from) { return from[size_t(below(int(from.size())))]; }

private:
    quint64 m_state;
};

// The literals in this file are UTF-8 text, so they are decoded as UTF-8.
QString s(const char *text) { return QString::fromUtf8(text); }
std::vector<QString> list(std::initializer_list<const char *> texts)
{
    std::vector<QString> out;
    for (const char *t : texts)
        out.push_back(s(t));
    return out;
}

// The eight terms every term box offers, oldest first.
QStringList allTerms()
{
    QStringList terms;
    for (int year = 2003; year <= 2006; ++year)
        for (const char *half : {"上学期", "下学期"})
            terms << QStringLiteral("%1年-%2年").arg(year).arg(year + 1) + s(half);
    return terms;
}

struct Student {
    QString grade, klass, number, name, sex;
};

struct ClassInfo {
    QString grade, name, room, teacher;
    int entryYear;
    QStringList terms; // the terms the class has studied
    std::vector<Student> students;
};

struct Course {
    QString name, book, nature, exam;
    int hours;
};

// Appends rows through the record sets of the data layer, one per table.
class Writer {
public:
    explicit Writer(Database &db) : m_db(db) {}
    void operator()(const char *table, const QStringList &columns, const QVariantList &values)
    {
        const QString name = QString::fromLatin1(table);
        auto it = m_tables.find(name);
        if (it == m_tables.end())
            it = m_tables.insert(name, data::RecordSet::openTable(m_db, name));
        QVariantMap row;
        for (int i = 0; i < columns.size(); ++i)
            row.insert(columns.at(i), values.value(i));
        it->insert(row);
    }
    void operator()(const char *table, const QVariantMap &row)
    {
        const QString name = QString::fromLatin1(table);
        auto it = m_tables.find(name);
        if (it == m_tables.end())
            it = m_tables.insert(name, data::RecordSet::openTable(m_db, name));
        it->insert(row);
    }

private:
    Database &m_db;
    QHash<QString, data::RecordSet> m_tables;
};

// The year is read from the term's first four characters. An autumn term starts on 1 September of
// that year and a spring term on 1 March of the next, so "2004年-2005年下学期" with offset 10 gives 11
// March 2005.
QDate termDate(const QString &term, int dayOffset)
{
    const int year = term.left(4).toInt();
    const bool autumn = term.endsWith(s("上学期"));
    const QDate start = autumn ? QDate(year, 9, 1) : QDate(year + 1, 3, 1);
    return start.addDays(dayOffset);
}

} // namespace

void fillDemoData(Database &db)
{
    // Every random value below comes from this one generator in call order, so adding, removing or
    // reordering any draw changes all the data after it.
    Dice dice(20060901);
    // All inserts here and in the three helpers at the end happen before commit().
    data::Transaction tx(db);
    Writer insert(db);
    const QStringList terms = allTerms();

    const auto surnames = list({"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡",
                                "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹",
                                "彭", "曾", "肖", "田", "董", "袁", "潘", "于", "蒋", "蔡", "欧阳", "司马"});
    const auto maleNames = list({"伟", "强", "磊", "军", "洋", "勇", "杰", "涛", "明", "超", "浩然", "子轩", "宇航",
                                 "志强", "建华", "俊杰", "文博", "天宇", "鹏飞", "晓东", "海波", "振华", "国栋", "嘉豪"});
    const auto femaleNames = list({"芳", "娜", "敏", "静", "丽", "艳", "娟", "霞", "婷", "雪", "欣怡", "梓涵", "诗雨",
                                   "雅琪", "晓燕", "佳慧", "秀英", "春梅", "文静", "思琪", "雨萱", "丹丹", "玉兰", "海燕"});
    // 汉族 appears seven times out of twelve, which weights the pick toward it.
    const auto nations = list({"汉族", "汉族", "汉族", "汉族", "汉族", "汉族", "汉族", "回族", "满族", "壮族", "蒙古族", "土家族"});
    const std::vector<std::pair<QString, QString>> places = {
        {s("河南郑州"), s("450000")}, {s("河南洛阳"), s("471000")}, {s("河北石家庄"), s("050000")},
        {s("山东济南"), s("250000")}, {s("山东青岛"), s("266000")}, {s("湖北武汉"), s("430000")},
        {s("湖南长沙"), s("410000")}, {s("江苏南京"), s("210000")}, {s("安徽合肥"), s("230000")},
        {s("山西太原"), s("030000")}, {s("陕西西安"), s("710000")}, {s("四川成都"), s("610000")}};
    const auto streets = list({"人民路", "解放路", "建设路", "文化路", "中山路", "新华街", "光明路", "胜利街", "和平路", "育才路"});
    const auto teachers = list({"王建国", "李秀兰", "张立新", "刘淑珍", "陈志远", "杨桂芳", "赵德明", "周晓红", "吴国庆",
                                "孙丽华", "马永刚", "朱敏", "胡海涛", "郭凤英", "何文斌", "高玉梅"});

    // Classes: four grades, the older ones with more classes.
    struct Major {
        const char *name;
        std::vector<Course> courses;
    };
    const std::vector<Course> common = {
        {s("大学英语"), s("新视野大学英语"), s("必修"), s("考试"), 64},
        {s("高等数学"), s("高等数学(第五版)"), s("必修"), s("考试"), 72},
        {s("思想道德修养"), s("思想道德修养"), s("必修"), s("考查"), 36},
        {s("体育"), s("大学体育"), s("必修"), s("考查"), 32},
    };
    const std::vector<Major> majors = {
        {"计算机", {{s("C语言程序设计"), s("C程序设计(第三版)"), s("必修"), s("考试"), 64},
                    {s("数据结构"), s("数据结构(C语言版)"), s("必修"), s("考试"), 64},
                    {s("数据库原理"), s("数据库系统概论"), s("必修"), s("考试"), 54},
                    {s("网页设计"), s("网页设计与制作"), s("选修"), s("考查"), 36}}},
        {"会计", {{s("基础会计"), s("基础会计学"), s("必修"), s("考试"), 64},
                  {s("财务管理"), s("财务管理学"), s("必修"), s("考试"), 54},
                  {s("经济法"), s("经济法概论"), s("必修"), s("考试"), 48},
                  {s("会计电算化"), s("会计电算化教程"), s("选修"), s("考查"), 36}}},
        {"英语", {{s("综合英语"), s("综合英语教程"), s("必修"), s("考试"), 96},
                  {s("英语听力"), s("英语听力教程"), s("必修"), s("考试"), 48},
                  {s("英美文学"), s("英美文学选读"), s("选修"), s("考查"), 36}}},
        {"机电", {{s("机械制图"), s("机械制图"), s("必修"), s("考试"), 64},
                  {s("电工基础"), s("电工基础"), s("必修"), s("考试"), 54},
                  {s("数控技术"), s("数控技术及应用"), s("选修"), s("考查"), 36}}},
    };
    struct GradePlan {
        int year;
        std::vector<std::pair<int, int>> classes; // major index, class number
    };
    // Twelve classes in all: three, four, three and two per entry year.
    const std::vector<GradePlan> plan = {
        {2003, {{0, 1}, {1, 1}, {3, 1}}},
        {2004, {{0, 1}, {0, 2}, {1, 1}, {2, 1}}},
        {2005, {{0, 1}, {1, 1}, {2, 1}}},
        {2006, {{0, 1}, {3, 1}}},
    };

    std::vector<ClassInfo> classes;
    std::vector<const Major *> classMajor;
    // Room numbers keep counting across all classes, so no two classes share a number. Only the
    // building digit is random.
    int room = 101;
    for (const GradePlan &g : plan) {
        for (const auto &[major, number] : g.classes) {
            ClassInfo c;
            c.entryYear = g.year;
            c.grade = QStringLiteral("%1级").arg(g.year);
            c.name = s(majors[size_t(major)].name) + QString::number(number) + s("班");
            c.room = s("教") + QString::number(1 + dice.below(4)) + QLatin1Char('-') + QString::number(room++);
            c.teacher = dice.pick(teachers);
            // A class has studied every term starting in or after its entry year: the 2003 classes
            // get all eight terms and the 2006 ones two.
            for (const QString &t : terms)
                if (t.left(4).toInt() >= g.year)
                    c.terms << t;
            classes.push_back(c);
            // classMajor runs parallel to classes, one entry per class index, and points into
            // majors, which lives until the function returns.
            classMajor.push_back(&majors[size_t(major)]);
        }
    }

    // Students and their archives.
    for (size_t ci = 0; ci < classes.size(); ++ci) {
        ClassInfo &c = classes[ci];
        const int size = dice.between(26, 36);
        for (int i = 1; i <= size; ++i) {
            Student st;
            st.grade = c.grade;
            st.klass = c.name;
            // Entry year, then the 1-based class index over all classes, then the seat, each
            // padded to two digits. ci=4, i=7 in 2004 gives "20040507".
            st.number = QStringLiteral("%1%2%3").arg(c.entryYear).arg(int(ci) + 1, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0'));
            const bool male = dice.chance(55);
            st.sex = male ? s("男") : s("女");
            st.name = dice.pick(surnames) + (male ? dice.pick(maleNames) : dice.pick(femaleNames));
            c.students.push_back(st);
            const auto &[place, post] = dice.pick(places);
            // Students are born 17 to 19 years before entry. Capping the day at 28 keeps every
            // month valid.
            const QDate birthday(c.entryYear - 19 + dice.below(3), 1 + dice.below(12), 1 + dice.below(28));
            // "13", one digit and an eight-digit number make eleven digits.
            const QString phone = QStringLiteral("13%1%2").arg(dice.between(0, 9)).arg(dice.between(10000000, 99999999));
            insert("DanganTab",
                   {"D_Nj", "D_Class", "D_Xh", "D_Name", "D_Sex", "D_Birthday", "D_Mz", "D_Jg", "D_Addr", "D_Yzbm",
                    "D_Telphone", "D_Rsdate", "D_Bz"},
                   {st.grade, st.klass, st.number, st.name, st.sex, birthday, dice.pick(nations), place,
                    place + dice.pick(streets) + QString::number(dice.between(1, 300)) + s("号"), post, phone,
                    QDate(c.entryYear, 9, 1), i == 1 ? s("班长") : QString()});
        }
        // D_Rs holds the number of students actually written for the class.
        insert("ClassTab", {"D_Nj", "D_Bj", "D_Js", "D_Rs", "D_Bzr", "D_Memo"},
               {c.grade, c.name, c.room, QString::number(size), c.teacher, QString()});
    }

    // Fee types, the fee types of each class and term, and the standards with their total row.
    const auto feeTypes = list({"学费", "住宿费", "教材费", "体检费", "保险费"});
    for (const QString &f : feeTypes)
        insert("FYLXTab", {"D_Fylx"}, {f});
    // 教材费 depends on the class index: ci=6 gives 150 + 10*2 = 170. The final 50 is reached only
    // for 保险费.
    auto feeOf = [&](const QString &type, int classIndex) -> int {
        if (type == s("学费"))
            return classMajor[size_t(classIndex)]->name == std::string("计算机") ? 2400 : 2000;
        if (type == s("住宿费"))
            return 600;
        if (type == s("教材费"))
            return 150 + 10 * (classIndex % 4);
        if (type == s("体检费"))
            return 30;
        return 50;
    };
    // Standards are made by the fee rules, total row included; payments are due that total.
    std::vector<QStringList> dueByClassTerm(classes.size());
    for (size_t ci = 0; ci < classes.size(); ++ci) {
        const ClassInfo &c = classes[ci];
        for (int ti = 0; ti < c.terms.size(); ++ti) {
            const QString &term = c.terms[ti];
            QStringList types = {s("学费"), s("住宿费"), s("教材费")};
            // The check and insurance fees are charged only in a class's first term.
            if (ti == 0)
                types << s("体检费") << s("保险费");
            QStringList amounts;
            for (const QString &type : types) {
                amounts << QString::number(feeOf(type, int(ci)));
                insert("FYTab", {"F_Nj", "F_Class", "F_Xq", "F_Fy"}, {c.grade, c.name, term, type});
            }
            const fees::StandardRows standard = fees::standardRows(c.grade, c.name, term, types, amounts);
            for (const QVariantMap &row : standard.rows)
                insert("XueFeiTab", row);
            // The last standard row is taken as the total row, so dueByClassTerm[ci][ti] lines up
            // with c.terms[ti].
            dueByClassTerm[ci] << standard.rows.back().value(QStringLiteral("X_Xf")).toString();
        }
    }

    // Payments of the two latest terms of each class, with their arrears and
    // accumulated arrears worked out as the payment screen does.
    for (size_t ci = 0; ci < classes.size(); ++ci) {
        const ClassInfo &c = classes[ci];
        // Two latest terms: a class with eight terms starts at index 6, and one with two terms at
        // index 0.
        const int first = qMax(0, int(c.terms.size()) - 2);
        for (const Student &st : c.students) {
            QStringList earlier; // this student's per-payment arrears so far
            for (int ti = first; ti < c.terms.size(); ++ti) {
                const QString due = dueByClassTerm[ci][ti];
                int paid = due.toInt();
                // One payment in about seven falls short by 100 to 1000. A due of 3150 with a 300
                // shortfall pays 2850.
                if (dice.chance(15))
                    paid -= 100 * dice.between(1, 10);
                const QString arrears = fees::arrearsText(due, QString::number(paid));
                // earlier is extended only after this call, so it holds the arrears of previous
                // terms only when the accumulated amount is worked out.
                const QString accumulated = fees::accumulatedText(arrears, earlier);
                earlier << arrears;
                insert("JFTab",
                       {"J_Nj", "J_Class", "J_Name", "J_Xh", "J_Xq", "J_Bcjf", "J_Bcqf", "J_Ljqf", "J_Datetime", "J_Czy"},
                       {st.grade, st.klass, st.name, st.number, c.terms[ti], due, arrears, accumulated,
                        termDate(c.terms[ti], dice.below(20)), s("admin")});
            }
        }
    }

    // Course settings of every term a class studied, grades of the two latest.
    const auto rooms = list({"教1-101", "教1-203", "教2-105", "教2-302", "教3-201", "教3-406", "实验楼301", "语音室2"});
    for (size_t ci = 0; ci < classes.size(); ++ci) {
        const ClassInfo &c = classes[ci];
        const Major &major = *classMajor[ci];
        for (int ti = 0; ti < c.terms.size(); ++ti) {
            const QString &term = c.terms[ti];
            // Two common courses and two of the major in each term.
            std::vector<Course> courses = {common[size_t(ti % 2)], common[size_t(2 + ti % 2)],
                                           major.courses[size_t(ti % int(major.courses.size()))],
                                           major.courses[size_t((ti + 1) % int(major.courses.size()))]};
            for (const Course &k : courses)
                insert("BaseKCTab",
                       {"B_Nj", "B_Class", "B_Xq", "B_Kcmc", "B_Jc", "B_Techer", "B_Ks", "B_Js", "B_Kcxz", "B_Ksxz"},
                       {c.grade, c.name, term, k.name, k.book, dice.pick(teachers), QString::number(k.hours),
                        dice.pick(rooms), k.nature, k.exam});
            // Only the last two terms of each class get scores.
            if (ti < c.terms.size() - 2)
                continue;
            // Score sheets are formed by the grade rules, total and average rows included.
            QStringList names;
            for (const Course &k : courses)
                names << k.name;
            for (const Student &st : c.students) {
                // A student's scores scatter from -15 to +12 around their talent. The top is
                // clamped: 90 + 12 = 102 is stored as 100.
                const int talent = dice.between(60, 90);
                QStringList scores;
                for (int k = 0; k < names.size(); ++k)
                    scores << QString::number(qBound(35, talent + dice.between(-15, 12), 100));
                const grades::SheetRows sheet = grades::sheetRows({st.grade, st.klass, st.name, st.number}, term, names, scores);
                for (const QVariantMap &row : sheet.rows)
                    insert("CJTab", row);
            }
        }
    }

    // Rewards, scholarships and loans for some students; a few penalties and
    // the exam violations behind them.
    const auto rewardKinds = list({"三好学生", "优秀学生干部", "优秀团员", "学习进步奖", "社会实践先进个人"});
    const auto rewardReasons = list({"学习成绩优异，品德良好", "积极参加班级工作，服务同学", "在校运动会上表现突出",
                                     "学习刻苦，成绩进步显著", "暑期社会实践成绩突出"});
    const auto prizes = list({"一等奖学金", "二等奖学金", "三等奖学金"});
    const int prizeMoney[] = {1000, 600, 300};
    for (size_t ci = 0; ci < classes.size(); ++ci) {
        const ClassInfo &c = classes[ci];
        // The hand-made rewards, scholarships and loans of this loop all fall in the class's
        // latest term, except the loans, which use its first.
        const QString &term = c.terms.last();
        for (int k = 0; k < 3; ++k) {
            // Drawn independently, so one student may receive more than one reward.
            const Student &st = c.students[size_t(dice.below(int(c.students.size())))];
            const int kind = dice.below(int(rewardKinds.size()));
            insert("JLTab", {"L_Nj", "L_Class", "L_Xq", "L_Name", "L_Xh", "L_Sex", "L_Date", "L_Nx", "L_Yy"},
                   {st.grade, st.klass, term, st.name, st.number, st.sex, termDate(term, 60 + dice.below(60)),
                    rewardKinds[size_t(kind)], rewardReasons[size_t(kind)]});
        }
        for (int k = 0; k < 3; ++k) {
            // Each prize draws from its own block of three students: 0–2, 3–5 and 6–8. The three
            // winners therefore differ, and any class of at least nine students has them.
            const Student &st = c.students[size_t(k * 3 + dice.below(3))];
            insert("JxjTab", {"J_Nj", "J_Class", "J_Name", "J_Xh", "J_Xq", "J_Jx", "J_Je", "J_Memo"},
                   {st.grade, st.klass, st.name, st.number, term, prizes[size_t(k)], QString::number(prizeMoney[k]),
                    s("综合测评排名靠前")});
        }
        for (int k = 0; k < 2; ++k) {
            // Loans go to students counted from the end of the class, in blocks of four. With at
            // least 26 students they never reach the scholarship block at the front.
            const Student &st = c.students[size_t(c.students.size() - 1 - size_t(k * 4 + dice.below(4)))];
            insert("ZxdkTab", {"Z_Nj", "Z_Class", "Z_Name", "Z_Xh", "Z_DateTime", "Z_Xq", "Z_Money", "Z_Memo"},
                   {st.grade, st.klass, st.name, st.number, termDate(c.terms.first(), 20 + dice.below(30)),
                    c.terms.first(), QString::number(dice.chance(50) ? 6000 : 5000), s("国家助学贷款")});
        }
    }
    const std::vector<std::pair<QString, QString>> penalties = {
        {s("警告"), s("旷课累计超过规定学时")}, {s("严重警告"), s("考试作弊")}, {s("记过"), s("考试作弊")},
        {s("警告"), s("夜不归宿")}, {s("严重警告"), s("考试作弊")}};
    for (size_t k = 0; k < penalties.size(); ++k) {
        // With twelve classes, the five penalties land in classes 1, 4, 7, 10 and 1 again.
        const size_t ci = (k * 3 + 1) % classes.size();
        const ClassInfo &c = classes[ci];
        const Student &st = c.students[size_t(dice.below(int(c.students.size())))];
        const QString &term = c.terms.last();
        // when is the exam time, 100 to 119 days into the term. The penalty is dated one week
        // later.
        const QDate when = termDate(term, 100 + dice.below(20));
        insert("CFTab", {"C_Nj", "C_Class", "C_Xq", "C_Name", "C_Xh", "C_Sex", "C_Date", "C_Nx", "C_Yy"},
               {st.grade, st.klass, term, st.name, st.number, st.sex, when.addDays(7), penalties[k].first, penalties[k].second});
        // A cheating penalty also gets its exam violation row, dated at the exam itself.
        if (penalties[k].second == s("考试作弊"))
            insert("WGTab",
                   {"W_Nj", "W_Class", "W_Xq", "W_Name", "W_Xh", "W_KsDateTime", "W_Kskm", "W_Ksdd", "W_Wglx", "W_Memo"},
                   {st.grade, st.klass, term, st.name, st.number, when, s("高等数学"), dice.pick(rooms), s("夹带"),
                    s("监考教师当场发现")});
    }

    // These read ClassTab, DanganTab and ZxdkTab as written above, so they must run after the base
    // data and before commit.
    addRewardsAndPenalties(db);
    addScholarshipsAndLoans(db);
    addExamViolations(db);
    tx.commit();
}

} // namespace demo
