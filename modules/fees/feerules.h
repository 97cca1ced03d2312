#pragma once
// The rules of fees and payments, in one place for the screens, the
// statistics and the sample school:
// - a fee standard is one row per fee type of the class and term, followed by
//   the total row "合计" holding the sum; amounts are whole yuan;
// - a payment's arrears are due minus paid; its accumulated arrears are its
//   own arrears plus the per-payment arrears of the student's earlier rows
//   (any term);
// - amounts a payment computes are written in the general number format with
//   15 significant digits (500, 12.5, 0, -200);
// - a payment row is in arrears when its accumulated arrears are above 0.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace data { class Database; }

namespace fees {

inline const QString kTotalName = QStringLiteral("合计");
// The fee boxes of a standard, so a class can have at most this many fee types per term.
constexpr int kFeeBoxes = 10;

// 15 significant digits, no grouping, no trailing zeros, "-" when negative;
// fixed notation while the whole part has at most 15 digits and the
// magnitude is at least 0.00001, exponent notation ("1E20", "1.5E-7") otherwise.
QString amountText(double value);
// The text-to-float reading of an amount (blanks around it allowed); false when it is not a number.
bool readAmount(const QString &text, double *value);

// A standard about to be written: its rows, or why it is refused (nothing is written then).
struct StandardRows {
    std::vector<QVariantMap> rows; // XueFeiTab rows, the total row last
    QString refusal;
};
// The rows of a standard from the fee types and the amounts typed for them.
// Every amount must be a whole number; the first that is not is refused by its fee type.
StandardRows standardRows(const QString &grade, const QString &klass, const QString &term, const QStringList &feeTypes,
                          const QStringList &amounts);

// The arrears a payment leaves: due − paid; empty when either is not a number.
QString arrearsText(const QString &due, const QString &paid);
// This payment's arrears plus the earlier per-payment arrears; empty when any is not a number.
QString accumulatedText(const QString &ownArrears, const QStringList &earlierArrears);
// The per-payment arrears (J_Bcqf) of a student's stored payments, any term.
QStringList earlierArrears(data::Database &db, const QString &grade, const QString &klass, const QString &number);
// True when accumulated arrears are above 0 ("0", "0.00" and "-5" are not).
bool inArrears(const QString &accumulated);

} // namespace fees
