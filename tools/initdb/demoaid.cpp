/*
 * Adds the scholarships of every term before a class's latest and renews each student loan in
 * later school years, working from what the base sample already stored. Students are grouped by
 * grade and class from DanganTab, ClassTab is walked in stored order, and award rows go to JxjTab
 * through a record set opened with noRows. Renewals are gathered from the whole of ZxdkTab first
 * and only then written through a second record set on that table. Every pick is arithmetic on
 * class, term and award indexes, so the same stored sample always yields the same rows.
 */
#include "tools/initdb/demoaid.h"
#include "tools/initdb/demoterms.h"

#include "data/database.h"
#include "data/query.h"
#include "data/recordset.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <vector>

namespace demo {

namespace {

struct Student {
    QString name, number;
};

} // namespace

void addScholarshipsAndLoans(data::Database &db)
{
    // The three awards, their amounts and what the remark says of them.
    const QStringList awards{QStringLiteral("一等奖学金"), QStringLiteral("二等奖学金"), QStringLiteral("三等奖学金")};
    const QStringList amounts{QStringLiteral("1000"), QStringLiteral("600"), QStringLiteral("300")};
    const QStringList remarks{QStringLiteral("综合测评班级第一"), QStringLiteral("学习成绩优异"),
                              QStringLiteral("品学兼优，积极参加社会实践"), QStringLiteral("学习刻苦，进步明显")};

    // Students of each class, in the archive's stored order.
    QMap<QPair<QString, QString>, std::vector<Student>> students;
    // Keyed by grade and class so that each ClassTab row finds its students with one lookup;
    // within a key the students keep archive row order, which the index arithmetic below relies
    // on.
    const data::RecordSet archive = data::openRows(db, {.table = QStringLiteral("DanganTab")});
    for (int r = 0; r < archive.size(); ++r)
        students[{archive.text(r, QStringLiteral("D_Nj")), archive.text(r, QStringLiteral("D_Class"))}].push_back(
            {archive.text(r, QStringLiteral("D_Name")), archive.text(r, QStringLiteral("D_Xh"))});

    data::RecordSet awardRows = data::openRows(db, {.table = QStringLiteral("JxjTab"), .noRows = true});
    const data::RecordSet classRows = data::openRows(db, {.table = QStringLiteral("ClassTab")});
    for (int c = 0; c < classRows.size(); ++c) {
        const QString grade = classRows.text(c, QStringLiteral("D_Nj")), klass = classRows.text(c, QStringLiteral("D_Bj"));
        const std::vector<Student> &inClass = students.value({grade, klass});
        const int size = int(inClass.size());
        // With one or two students size/3 is zero and all three awards would go to one student,
        // and an empty class would make the modulo below divide by zero.
        if (size < 3)
            continue;
        // The latest term already has its awards; each earlier one gets the three.
        const QStringList terms = termsOf(grade);
        // Stops one short of the last term: with four terms ti runs over 0, 1 and 2.
        for (int ti = 0; ti + 1 < terms.size(); ++ti)
            for (int k = 0; k < 3; ++k) {
                // The three offsets 0, size/3 and 2*size/3 are all below size, so the three
                // winners differ. For example, c=2, ti=1, size=30 gives 17, 27 and 7.
                const Student &st = inClass[size_t((c * 5 + ti * 7 + k * (size / 3)) % size)];
                // The remark cycles through the four texts by (c + ti + k) % 4, so neighbouring
                // awards get different remarks.
                awardRows.insert({{QStringLiteral("J_Nj"), grade},       {QStringLiteral("J_Class"), klass},
                                  {QStringLiteral("J_Name"), st.name},   {QStringLiteral("J_Xh"), st.number},
                                  {QStringLiteral("J_Xq"), terms[ti]},   {QStringLiteral("J_Jx"), awards[k]},
                                  {QStringLiteral("J_Je"), amounts[k]},  {QStringLiteral("J_Memo"), remarks[(c + ti + k) % remarks.size()]}});
            }
    }

    // Every loan of a first term is taken again at the start of each later
    // school year (the loans are read whole before the renewals are written).
    std::vector<QVariantMap> renewals;
    const data::RecordSet loans = data::openRows(db, {.table = QStringLiteral("ZxdkTab")});
    for (int r = 0; r < loans.size(); ++r) {
        const QString first = loans.text(r, QStringLiteral("Z_Xq"));
        for (const QString &term : termsOf(loans.text(r, QStringLiteral("Z_Nj")))) {
            // Terms are compared as text. Only autumn terms (上学期) after the loan's own term
            // qualify, which gives one renewal per later school year.
            if (term <= first || !term.endsWith(QStringLiteral("上学期")))
                continue;
            QVariantMap row;
            for (const char *column : {"Z_Nj", "Z_Class", "Z_Name", "Z_Xh", "Z_Money"})
                row.insert(QLatin1String(column), loans.text(r, QLatin1String(column)));
            // r % 10 spreads the renewal dates over days 20 to 29 of the term.
            row.insert(QStringLiteral("Z_DateTime"), dayInTerm(term, 20 + r % 10));
            row.insert(QStringLiteral("Z_Xq"), term);
            row.insert(QStringLiteral("Z_Memo"), QStringLiteral("国家助学贷款（续贷）"));
            renewals.push_back(row);
        }
    }
    data::RecordSet loanRows = data::openRows(db, {.table = QStringLiteral("ZxdkTab"), .noRows = true});
    for (const QVariantMap &row : renewals)
        loanRows.insert(row);
}

} // namespace demo
