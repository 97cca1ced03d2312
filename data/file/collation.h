#pragma once
// The order an office expects of Chinese lists: by pinyin (会计, 计算机, 英语),
// numbers inside a text by value (1班, 2班, 10班), as the desktop's Chinese
// sort order gives. Registered on every connection under the name below.
#include <QString>

struct sqlite3;

namespace data {

inline constexpr const char *kChineseCollation = "PINYIN";

// Negative, zero or positive as a sorts before, with or after b.
int compareChinese(const QString &a, const QString &b);

// Makes "collate PINYIN" available on the connection.
void registerChineseCollation(sqlite3 *db);

} // namespace data
