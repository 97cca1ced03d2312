/*
 * Adds rewards (JLTab) and penalties (CFTab) to every class for the terms before its latest, using
 * the classes and students the base sample already stored. readClasses pairs each ClassTab row
 * with its DanganTab students. addRow writes a row to either table by putting that table's prefix
 * before a shared set of column suffixes. The student, reward, penalty and date of each row come
 * from class, term and row indexes with no randomness, so the rows follow from the stored order
 * alone.
 */
#include "tools/initdb/demorewards.h"
#include "tools/initdb/demoterms.h"

#include "data/database.h"
#include "data/query.h"
#include "data/recordset.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace demo {

namespace {

struct Student {
    QString grade, klass, number, name, sex;
};

struct SchoolClass {
    QString grade, name;
    std::vector<Student> students;
};

// The classes of the register, each with its students, in stored order.
std::vector<SchoolClass> readClasses(data::Database &db)
{
    std::vector<SchoolClass> classes;
    const data::RecordSet classRows = data::openRows(db, {.table = QStringLiteral("ClassTab")});
    const data::RecordSet archive = data::openRows(db, {.table = QStringLiteral("DanganTab")});
    for (int c = 0; c < classRows.size(); ++c) {
        SchoolClass k{classRows.text(c, QStringLiteral("D_Nj")), classRows.text(c, QStringLiteral("D_Bj")), {}};
        // Scans the whole archive once per class, so each class's students keep archive row order.
        for (int r = 0; r < archive.size(); ++r)
            if (archive.text(r, QStringLiteral("D_Nj")) == k.grade && archive.text(r, QStringLiteral("D_Class")) == k.name)
                k.students.push_back({k.grade, k.name, archive.text(r, QStringLiteral("D_Xh")),
                                      archive.text(r, QStringLiteral("D_Name")), archive.text(r, QStringLiteral("D_Sex"))});
        // Dropping classes without students keeps every `% size` in addRewardsAndPenalties from
        // dividing by zero and the class indexes free of gaps.
        if (!k.students.empty())
            classes.push_back(std::move(k));
    }
    return classes;
}

// Column names are the prefix plus a shared suffix: "L_" + "Nj" gives L_Nj for rewards, and "C_" +
// "Nj" gives C_Nj for penalties.
void addRow(data::RecordSet &table, const QString &prefix, const Student &st, const QString &term, const QDate &date,
            const QString &type, const QString &reason)
{
    table.insert({{prefix + QStringLiteral("Nj"), st.grade},   {prefix + QStringLiteral("Class"), st.klass},
                  {prefix + QStringLiteral("Xq"), term},       {prefix + QStringLiteral("Name"), st.name},
                  {prefix + QStringLiteral("Xh"), st.number},  {prefix + QStringLiteral("Sex"), st.sex},
                  {prefix + QStringLiteral("Date"), date},     {prefix + QStringLiteral("Nx"), type},
                  {prefix + QStringLiteral("Yy"), reason}});
}

} // namespace

void addRewardsAndPenalties(data::Database &db)
{
    const QList<QPair<QString, QString>> rewards{
        {QStringLiteral("三好学生"), QStringLiteral("德智体全面发展，成绩名列前茅")},
        {QStringLiteral("优秀学生干部"), QStringLiteral("认真负责，组织班级活动成绩显著")},
        {QStringLiteral("学习进步奖"), QStringLiteral("学习刻苦，期末成绩进步显著")},
        {QStringLiteral("文体活动奖"), QStringLiteral("在校文艺汇演中获一等奖")},
        {QStringLiteral("好人好事表扬"), QStringLiteral("拾金不昧，归还失主现金")},
    };
    const QList<QPair<QString, QString>> penalties{
        {QStringLiteral("警告"), QStringLiteral("旷课累计超过规定学时")},
        {QStringLiteral("警告"), QStringLiteral("违反宿舍管理规定，使用违章电器")},
        {QStringLiteral("严重警告"), QStringLiteral("与同学发生打架斗殴")},
        {QStringLiteral("记过"), QStringLiteral("多次夜不归宿")},
    };

    const std::vector<SchoolClass> classes = readClasses(db);
    data::RecordSet rewardRows = data::openRows(db, {.table = QStringLiteral("JLTab"), .noRows = true});
    data::RecordSet penaltyRows = data::openRows(db, {.table = QStringLiteral("CFTab"), .noRows = true});
    for (size_t ci = 0; ci < classes.size(); ++ci) {
        const SchoolClass &c = classes[ci];
        const int size = int(c.students.size());
        const QStringList terms = termsOf(c.grade);
        // The latest term already has its rewards; the earlier ones get one or two each.
        for (int ti = 0; ti + 1 < terms.size(); ++ti) {
            // count alternates between 1 and 2 as ci + ti changes parity. Class 0 gets one reward
            // in term 0 and two in term 1.
            const int count = 1 + (int(ci) + ti) % 2;
            for (int k = 0; k < count; ++k) {
                // The steps 7, 5 and 11 spread the picks over the class. For example, ci=1, ti=2,
                // size=30 gives student 17 for k=0 and student 28 for k=1.
                const Student &st = c.students[size_t((int(ci) * 7 + ti * 5 + k * 11) % size)];
                const auto &[type, reason] = rewards[(int(ci) + ti + k) % rewards.size()];
                // The first reward of a term is dated day 90 and a second one day 97.
                addRow(rewardRows, QStringLiteral("L_"), st, terms[ti], dayInTerm(terms[ti], 90 + 7 * k), type, reason);
            }
        }
        // A penalty in the first term of every other class, and one in the
        // middle term of every third.
        if (ci % 2 == 0) {
            const Student &st = c.students[size_t((int(ci) * 5 + 3) % size)];
            // ci/2 walks the four penalties in turn: classes 0, 2, 4 and 6 get entries 0 to 3, and
            // class 8 starts over.
            const auto &[type, reason] = penalties[int(ci / 2) % penalties.size()];
            addRow(penaltyRows, QStringLiteral("C_"), st, terms.first(), dayInTerm(terms.first(), 45), type, reason);
        }
        // More than two terms are needed so that the middle term differs from both the first and
        // the last. Four terms give index 2, and three give index 1.
        if (ci % 3 == 1 && terms.size() > 2) {
            const QString &term = terms[terms.size() / 2];
            const Student &st = c.students[size_t((int(ci) * 3 + 8) % size)];
            // For example, ci=1 picks student (3 + 8) % size = 11 and penalty entry 2, which is
            // 严重警告.
            const auto &[type, reason] = penalties[int(ci + 1) % penalties.size()];
            addRow(penaltyRows, QStringLiteral("C_"), st, term, dayInTerm(term, 60), type, reason);
        }
    }
}

} // namespace demo
