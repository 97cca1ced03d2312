#pragma once
// Errors of the data layer: the store's own reason for the log and the
// developer, and a plain Chinese sentence for the operator.
#include "data/errorreasons.h"

#include <QString>
#include <stdexcept>

namespace data {

class DbError : public std::runtime_error {
public:
    DbError(const QString &userMessage, const QString &reason)
        : std::runtime_error(reason.toStdString()), m_user(userMessage), m_reason(reason) {}
    // What the operator reads in the error box.
    const QString &userMessage() const { return m_user; }
    // The store's own text (sqlite / sqlcipher message), kept for diagnosis.
    const QString &reason() const { return m_reason; }
    // What an error box shows: the message and the reason as a Chinese
    // sentence; the store's own text goes to the log.
    QString fullText() const
    {
        logReason(m_user, m_reason);
        const QString sentence = reasonInChinese(m_reason);
        return sentence.isEmpty() || m_user.contains(sentence) ? m_user : m_user + QStringLiteral("\n\n原因：") + sentence;
    }

private:
    QString m_user;
    QString m_reason;
};

} // namespace data
