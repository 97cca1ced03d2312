#pragma once
// Driving the export and import windows from a test: tick their set boxes
// and ask whether anything said the run went through.
#include "tests/support/screendriver.h"

#include <QCheckBox>
#include <initializer_list>

namespace testing {

// Ticks the set boxes CheckBox<n> of a transfer window.
inline void tick(const QWidget &window, std::initializer_list<int> sets)
{
    for (int n : sets)
        child<QCheckBox>(&window, QStringLiteral("CheckBox%1").arg(n))->setChecked(true);
}

// True when any recorded message told of success.
inline bool saidSuccess(const MessageRecorder &messages)
{
    for (const auto &m : messages.messages)
        if (m.text.contains(QStringLiteral("成功")))
            return true;
    return false;
}

} // namespace testing
