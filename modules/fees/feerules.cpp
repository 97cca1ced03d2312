#include "modules/fees/feerules.h"

#include "data/query.h"

#include <cmath>

namespace fees {

namespace {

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
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    if (exponent >= -5 && exponent <= 14)
        return withoutTrailingZeros(QString::number(value, 'f', 14 - exponent));
    return withoutTrailingZeros(scientific.left(e)) + QLatin1Char('E') + QString::number(exponent);
}

bool readAmount(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok && std::isfinite(v);
}

StandardRows standardRows(const QString &grade, const QString &klass, const QString &term, const QStringList &feeTypes,
                          const QStringList &amounts)
{
    StandardRows out;
    qint64 total = 0;
    for (int i = 0; i < feeTypes.size(); ++i) {
        bool whole = false;
        const qint64 amount = amounts.value(i).trimmed().toLongLong(&whole);
        if (!whole) {
            out.rows.clear();
            out.refusal = QStringLiteral("“%1”的费用必须是整数，请重新输入。").arg(feeTypes[i]);
            return out;
        }
        total += amount;
        out.rows.push_back({{"X_Nj", grade}, {"X_Class", klass}, {"X_Xq", term}, {"X_Fylx", feeTypes[i]},
                            {"X_Xf", amounts.value(i)}});
    }
    out.rows.push_back({{"X_Nj", grade}, {"X_Class", klass}, {"X_Xq", term}, {"X_Fylx", kTotalName},
                        {"X_Xf", QString::number(total)}});
    return out;
}

QString arrearsText(const QString &due, const QString &paid)
{
    double d = 0, p = 0;
    if (!readAmount(due, &d) || !readAmount(paid, &p))
        return {};
    return amountText(d - p);
}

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

QStringList earlierArrears(data::Database &db, const QString &grade, const QString &klass, const QString &number)
{
    return data::columnValues(db,
                              {.table = QStringLiteral("JFTab"),
                               .filters = {{.column = QStringLiteral("J_Nj"), .value = grade},
                                           {.column = QStringLiteral("J_Class"), .value = klass},
                                           {.column = QStringLiteral("J_Xh"), .value = number}}},
                              QStringLiteral("J_Bcqf"));
}

bool inArrears(const QString &accumulated)
{
    double v = 0;
    return readAmount(accumulated, &v) && v > 0;
}

} // namespace fees
