#include "data/file/collation.h"

#include <QCollator>
#include <QLocale>
#include <sqlite3.h>

namespace data {

namespace {

const QCollator &chineseCollator()
{
    // One per thread: a collator is not meant to be shared between threads.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

int compareUtf8(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    const QString left = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    return compareChinese(left, right);
}

} // namespace

int compareChinese(const QString &a, const QString &b)
{
    const int byPinyin = chineseCollator().compare(a, b);
    if (byPinyin != 0)
        return byPinyin;
    // Texts the collator counts as equal (full- and half-width forms) still
    // differ as values; a fixed tie-break keeps the order total.
    return a.compare(b);
}

void registerChineseCollation(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, kChineseCollation, SQLITE_UTF8, nullptr, compareUtf8, nullptr);
}

} // namespace data
