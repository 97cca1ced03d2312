#pragma once
// One prepared statement of either store, stepped row by row. Values reach
// it only as bound parameters; a failing step throws DbError with the
// operator's sentence.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace data {

// One cell as the store holds it: UTF-8 text without a copy (valid only
// until the statement moves on), or null.
struct RawCell {
    const char *text = nullptr;
    int bytes = 0;
    bool null = true;
};

// How a bound value goes to the store: null, a whole number (also a truth
// value), a real number, or text (a date as yyyy-MM-dd).
enum class BoundKind { Null, Integer, Real, Text };
inline BoundKind boundKind(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return BoundKind::Null;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return BoundKind::Integer;
    case QMetaType::Double:
        return BoundKind::Real;
    default:
        return BoundKind::Text;
    }
}

class Statement {
public:
    virtual ~Statement() = default;
    // Moves to the next row of the result; false after the last one.
    virtual bool next() = 0;
    // Runs a statement that returns no rows to its end; the number of changed rows.
    virtual int run() = 0;
    // Makes the statement ready to run again with the values bound since.
    virtual void reset() = 0;
    // Binds the value of placeholder `index` (from 1): a date as yyyy-MM-dd, null as NULL.
    virtual void bind(int index, const QVariant &value) = 0;
    // Binds UTF-8 text that stays valid until the statement has run.
    virtual void bindText(int index, const char *utf8, int bytes) = 0;
    virtual void bindNull(int index) = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // The current row's cell: text, integer, real or null.
    virtual QVariant value(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual RawCell raw(int column) const = 0;

    // Binds every value in order, from placeholder 1.
    void bindAll(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            bind(i + 1, values.at(i));
    }
};

} // namespace data
