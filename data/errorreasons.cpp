/*
 * Turns the English failure texts of the store, the file system and the spreadsheet library into
 * the Chinese sentence an operator reads, and logs the original text. reasonInChinese lower-cases
 * the reason and walks the kKnown table in order, returning the sentence of the first fragment it
 * contains. logReason writes the message and reason as one warning under the "tuvarin.store"
 * category. DbError::fullText calls both, appending the sentence only when it is non-empty and not
 * already in the message.
 */
#include "data/errorreasons.h"

#include <QLoggingCategory>
#include <array>

namespace data {

namespace {

Q_LOGGING_CATEGORY(storeLog, "tuvarin.store")

struct Known {
    const char *fragment; // lower-case part of the English reason
    const char *sentence; // empty: the message says it already
};

// First match wins, so the narrower fragments come first.
const std::array kKnown{
    Known{"value too long for", ""},
    Known{"bad date for", ""},
    Known{"check constraint failed", ""},
    Known{"target is the source", ""},
    Known{"source is the live file", ""},
    Known{"creating output xlsx file", "无法建立报表文件：文件夹不存在、没有写入权限，或同名文件正被其他程序打开。"},
    Known{"file exists", "同名的文件已经存在。"},
    Known{"file is encrypted or is not a database", "数据库密码不对，或该文件不是本系统的数据库。"},
    Known{"file is not a database", "数据库密码不对，或该文件不是本系统的数据库。"},
    Known{"malformed", "数据库文件已损坏。"},
    Known{"corrupt", "数据库文件已损坏。"},
    Known{"database is locked", "另一个程序正在写入数据库，请等它结束后再试。"},
    Known{"database table is locked", "另一个程序正在写入数据库，请等它结束后再试。"},
    Known{"database is busy", "另一个程序正在写入数据库，请等它结束后再试。"},
    Known{"database or disk is full", "磁盘空间已满。"},
    Known{"no space left", "磁盘空间已满。"},
    Known{"disk i/o error", "读写磁盘时出错。"},
    Known{"readonly database", "该文件只能读取，不能写入。"},
    Known{"read-only file system", "该文件只能读取，不能写入。"},
    Known{"permission", "没有访问该文件或文件夹的权限。"},
    Known{"access denied", "没有访问该文件或文件夹的权限。"},
    Known{"is a directory", "所给的路径是一个文件夹，不是文件。"},
    Known{"unable to open database file", "无法打开该文件：文件或文件夹不存在，或者没有访问权限。"},
    Known{"no such file", "文件或文件夹不存在。"},
    Known{"mkpath failed", "无法建立文件夹。"},
    Known{"cannot create the reports folder", "无法建立文件夹。"},
    Known{"remove failed", "无法删除原有的文件。"},
    Known{"unique constraint failed", "已经有相同的记录。"},
    Known{"not null constraint failed", "必须填写的内容是空的。"},
    Known{"no such table", "数据库的结构与本系统不符：缺少数据表。"},
    Known{"no such column", "数据库的结构与本系统不符：缺少字段。"},
    // A connection to the server that broke: the operator's sentence says so already.
    Known{"server closed the connection", ""},
    Known{"terminating connection", ""},
    Known{"no connection to the server", ""},
    Known{"connection lost", ""},
    Known{"could not send data to server", ""},
    Known{"could not receive data from server", ""},
    Known{"connection", "数据库没有打开。"},
    Known{"out of memory", "内存不足。"},
    Known{"memory", "内存不足。"},
    Known{"interrupt", "操作被中断。"},
    Known{"read-only", "这些记录只能查看，不能修改。"},
    Known{"sodium", "密码组件出错。"},
    Known{"pwhash", "密码组件出错。"},
};

} // namespace

QString reasonInChinese(const QString &reason)
{
    // The fragments are lower-case, so "Database is locked" still matches "database is locked".
    const QString lower = reason.toLower();
    // Order decides: "server closed the connection unexpectedly" stops at its empty entry before
    // the broader "connection" can add "数据库没有打开。", and "read-only file system" is caught before
    // "read-only".
    for (const Known &k : kKnown)
        if (lower.contains(QLatin1String(k.fragment)))
            return QString::fromUtf8(k.sentence);
    // With no match the caller shows the message alone; the reason reaches only the log.
    return {};
}

void logReason(const QString &message, const QString &reason)
{
    // simplified() folds the message's line breaks, so each entry stays on one log line.
    if (!reason.isEmpty())
        qCWarning(storeLog).noquote() << message.simplified() << "--" << reason;
}

} // namespace data
