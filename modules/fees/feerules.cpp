/*
 * Holds the fee and payment rules shared by the screens. Amounts are read as floats with
 * readAmount and written back by amountText. standardRows turns typed amounts into the XueFeiTab
 * rows of one standard and appends the total. For payments, each row stores its own arrears
 * (J_Bcqf) and an accumulated figure (J_Ljqf) built from the student's rows in rowid order.
 * storeCorrectedPayment checks the corrected amounts and then, inside one transaction holding the
 * student key locks, rewrites the row and every later accumulated figure of the old and the new
 * student.
 */
#include "modules/fees/feerules.h"

#include "data/database.h"
#include "data/keylock.h"
#include "data/query.h"
#include "modules/wholenumber.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fees {

namespace {

// Zeros are stripped only after a decimal point, so "500" stays whole; "12.50000" becomes "12.5"
// and "3.000" becomes "3".
QString withoutTrailingZeros(QString text)
{
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

QString amountText(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Rounded to 15 significant digits first: the exponent is the rounded value's.
    const QString scientific = QString::number(value, 'e', 14); // "-1.23450000000000e+02"
    // The exponent is read from the text after 'e', so it is the exponent of the value already
    // rounded to 15 digits (9.999999999999999e14 rounds up to exponent 15).
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    // With 14 − exponent decimals the fixed form carries 15 significant digits: 123.45 has
    // exponent 2 and prints "123.450000000000", trimmed to "123.45"; 1e20 has exponent 20 and
    // gives "1" + "E" + "20".
    if (exponent >= -5 && exponent <= 14)
        return withoutTrailingZeros(QString::number(value, 'f', 14 - exponent));
    return withoutTrailingZeros(scientific.left(e)) + QLatin1Char('E') + QString::number(exponent);
}

// A null value pointer makes this a pure check, as storeCorrectedPayment uses it; an overflowing
// text such as "1e400" is refused by the finiteness test.
bool readAmount(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok && std::isfinite(v);
}

std::optional<qint64> feeAmountOf(const QString &text) { return modules::wholeNumberOf(text, kLargestAmount); }

// Example: fee types {学费, 书费} with amounts {"1200", "300"} give rows of 1200 and 300 and then a 合计
// row of 1500; no fee types gives only a 合计 row of 0.
StandardRows standardRows(const QString &grade, const QString &klass, const QString &term, const QStringList &feeTypes,
                          const QStringList &amounts)
{
    StandardRows out;
    qint64 total = 0; // at most kFeeBoxes amounts of at most kLargestAmount: far from overflowing
    for (int i = 0; i < feeTypes.size(); ++i) {
        const std::optional<qint64> amount = feeAmountOf(amounts.value(i));
        if (!amount) {
            // The rows are cleared on refusal so the caller never receives part of a standard.
            out.rows.clear();
            out.refusal = QStringLiteral("“%1”的费用必须是不大于%2的整数，请重新输入。").arg(feeTypes[i]).arg(kLargestAmount);
            return out;
        }
        total += *amount;
        out.rows.push_back({{"X_Nj", grade}, {"X_Class", klass}, {"X_Xq", term}, {"X_Fylx", feeTypes[i]},
                            {"X_Xf", QString::number(*amount)}});
    }
    if (total > kLargestAmount) {
        out.rows.clear();
        out.refusal = QStringLiteral("费用合计为%1，超过了%2，请重新输入。").arg(total).arg(kLargestAmount);
        return out;
    }
    out.rows.push_back({{"X_Nj", grade}, {"X_Class", klass}, {"X_Xq", term}, {"X_Fylx", kTotalName},
                        {"X_Xf", QString::number(total)}});
    return out;
}

// Example: due "500" and paid "300" give "200"; paid "600" gives "-100".
QString arrearsText(const QString &due, const QString &paid)
{
    double d = 0, p = 0;
    if (!readAmount(due, &d) || !readAmount(paid, &p))
        return {};
    return amountText(d - p);
}

// Example: own "200" with earlier {"100", "-50"} gives "250"; one unreadable earlier entry makes
// the whole result empty.
QString accumulatedText(const QString &ownArrears, const QStringList &earlier)
{
    double sum = 0;
    if (!readAmount(ownArrears, &sum))
        return {};
    for (const QString &e : earlier) {
        double v = 0;
        if (!readAmount(e, &v))
            return {};
        sum += v;
    }
    return amountText(sum);
}

// Returns J_Bcqf of every JFTab row of the student, with no term filter and in whatever order the
// query yields.
QStringList earlierArrears(data::Database &db, const QString &grade, const QString &klass, const QString &number)
{
    return data::columnValues(db,
                              {.table = QStringLiteral("JFTab"),
                               .filters = {{.column = QStringLiteral("J_Nj"), .value = grade},
                                           {.column = QStringLiteral("J_Class"), .value = klass},
                                           {.column = QStringLiteral("J_Xh"), .value = number}}},
                              QStringLiteral("J_Bcqf"));
}

// An unreadable text is not in arrears, because readAmount fails before the comparison.
bool inArrears(const QString &accumulated)
{
    double v = 0;
    return readAmount(accumulated, &v) && v > 0;
}

namespace {

// The payment columns hold ten characters.
constexpr int kAmountWidth = 10;

data::Query paymentsOf(const QString &grade, const QString &klass, const QString &number)
{
    return {.table = QStringLiteral("JFTab"),
            .filters = {{.column = QStringLiteral("J_Nj"), .value = grade},
                        {.column = QStringLiteral("J_Class"), .value = klass},
                        {.column = QStringLiteral("J_Xh"), .value = number}}};
}

QString notANumber(const char *caption) { return QStringLiteral("“%1”不是一个数，请重新输入。").arg(QString::fromUtf8(caption)); }

QString tooLong(const char *caption, const QString &amount)
{
    return QStringLiteral("“%1”算得%2，超过了%3个字符，不能保存，请检查应交和实际交费。")
        .arg(QString::fromUtf8(caption), amount)
        .arg(kAmountWidth);
}

// The student's payments in stored order, each with its own arrears.
struct Chain {
    data::RecordSet rows;
    std::vector<int> order; // row indexes by rowid
};
// The record set keeps its own order; only the index vector is sorted by rowid, so order[0] is the
// row stored first.
Chain chainOf(data::Database &db, const data::Query &student)
{
    Chain c{data::openRows(db, student), {}};
    for (int r = 0; r < c.rows.size(); ++r)
        c.order.push_back(r);
    std::sort(c.order.begin(), c.order.end(), [&](int a, int b) { return c.rows.rowid(a) < c.rows.rowid(b); });
    return c;
}

// The accumulated arrears of the student's payments stored after `rowid`,
// each its own plus every earlier one's; one that cannot be computed (an
// earlier arrears text not a number) keeps what it has.
void recomputeLater(data::Database &db, const data::Query &student, qint64 rowid)
{
    Chain c = chainOf(db, student);
    QStringList earlier;
    for (int r : c.order) {
        const QString own = c.rows.text(r, QStringLiteral("J_Bcqf"));
        if (c.rows.rowid(r) > rowid) {
            const QString accumulated = accumulatedText(own, earlier);
            if (!accumulated.isEmpty() && accumulated != c.rows.text(r, QStringLiteral("J_Ljqf")))
                c.rows.update(r, {{QStringLiteral("J_Ljqf"), accumulated}});
        }
        earlier << own;
    }
}

} // namespace

// Since the stored arrears are due minus paid, due minus arrears gives paid back: due 500 with
// arrears 200 shows 300.
QString paidOf(const QString &due, const QString &ownArrears) { return arrearsText(due, ownArrears); }

QString storeCorrectedPayment(data::Database &db, const StoredPayment &stored, const PaymentCorrection &correction)
{
    QVariantMap values = correction.columns;
    const QString due = values.value(QStringLiteral("J_Bcjf")).toString();
    // Both amounts are checked before the transaction starts, so a refusal here locks and writes
    // nothing.
    if (!readAmount(due, nullptr))
        return notANumber("本学期应交学费");
    if (!readAmount(correction.paid, nullptr))
        return notANumber("实际交费");
    const QString own = arrearsText(due, correction.paid);
    if (own.size() > kAmountWidth)
        return tooLong("本次欠费", own);

    const QStringList studentWas = {stored.grade, stored.klass, stored.number};
    const QStringList studentIs = {values.value(QStringLiteral("J_Nj")).toString(), values.value(QStringLiteral("J_Class")).toString(),
                             values.value(QStringLiteral("J_Xh")).toString()};
    const data::Query before = paymentsOf(studentWas[0], studentWas[1], studentWas[2]);
    const data::Query after = paymentsOf(studentIs[0], studentIs[1], studentIs[2]);
    data::Transaction unit(db);
    // Both students' payment chains are held for the unit (in one fixed order,
    // so two desks never wait on each other), as an add for them holds them.
    std::vector<qint64> locks{data::keyLockNumber(before)};
    // When the student is unchanged both queries name the same key, so only one lock is taken.
    if (studentIs != studentWas)
        locks.push_back(data::keyLockNumber(after));
    std::sort(locks.begin(), locks.end());
    for (const qint64 lock : locks)
        db.lockKey(lock);
    Chain was = chainOf(db, before);
    int at = -1;
    // The stored row is found in the old student's chain; if no row has its rowid it was removed
    // meanwhile.
    for (int r : was.order)
        if (was.rows.rowid(r) == stored.rowid)
            at = r;
    if (at < 0)
        return QStringLiteral("这条交费记录已不存在（可能已被删除），没有修改。");
    // The student's earlier payments, where the payment stands now.
    QStringList earlier;
    // The accumulated figure is built from the new student's rows stored before this one, so the
    // payment keeps its place by rowid.
    const Chain now = chainOf(db, after);
    for (int r : now.order)
        if (now.rows.rowid(r) < stored.rowid)
            earlier << now.rows.text(r, QStringLiteral("J_Bcqf"));
    const QString accumulated = accumulatedText(own, earlier);
    if (accumulated.isEmpty())
        return QStringLiteral("该学生较早的交费记录中有不是数的欠费，无法计算“累计欠费”，没有修改。");
    if (accumulated.size() > kAmountWidth)
        return tooLong("累计欠费", accumulated);
    values.insert(QStringLiteral("J_Bcqf"), own);
    values.insert(QStringLiteral("J_Ljqf"), accumulated);
    // The row is rewritten first, so the old student's chain reopened by recomputeLater no longer
    // holds it when the payment moved to another student.
    was.rows.update(at, values);
    // Only rows after the stored rowid can depend on this row's arrears, so earlier rows are left
    // as they are.
    recomputeLater(db, before, stored.rowid);
    if (studentIs != studentWas)
        recomputeLater(db, after, stored.rowid);
    // The refusals between the lock and this line return without commit.
    unit.commit();
    return {};
}

} // namespace fees
