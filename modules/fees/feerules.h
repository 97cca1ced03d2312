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
#include <optional>
#include <vector>

namespace data { class Database; }

namespace fees {

inline const QString kTotalName = QStringLiteral("合计");
// The fee boxes of a standard, so a class can have at most this many fee types per term.
constexpr int kFeeBoxes = 10;
// A standard's total becomes a payment's fee due, stored in ten characters:
// no fee amount and no total of a standard may be larger.
constexpr qint64 kLargestAmount = 9'999'999'999;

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
// A fee amount as typed: whole yuan, digits only (blanks around them allowed),
// at most kLargestAmount; nothing otherwise.
std::optional<qint64> feeAmountOf(const QString &text);

// The rows of a standard from the fee types and the amounts typed for them.
// Every amount must be a whole number up to kLargestAmount, the first that is
// not is refused by its fee type; a total above kLargestAmount is refused too.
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

// The stored payment a correction starts from: its row and the student it belongs to.
struct StoredPayment {
    qint64 rowid = -1;
    QString grade, klass, number;
};
// A corrected payment: what the modify screen's boxes hold.
struct PaymentCorrection {
    QVariantMap columns; // JFTab columns as typed (J_Bcjf the fee due among them)
    QString paid;        // the amount paid, stored nowhere but in the arrears
};
// Stores a corrected payment by the add screen's rules, as one unit of work:
// its arrears (due − paid), its accumulated arrears (its own plus the
// student's earlier payments'), and the accumulated arrears of the student's
// later payments, of the student it belonged to and of the one it belongs to
// now. Returns the refusal, naming the box, when an amount is not a number or
// does not fit (nothing is written then); empty when stored.
QString storeCorrectedPayment(data::Database &db, const StoredPayment &stored, const PaymentCorrection &correction);
// What the modify screen shows in its paid box for a stored row: due − own arrears.
QString paidOf(const QString &due, const QString &ownArrears);

} // namespace fees
