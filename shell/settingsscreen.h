#pragma once
// TXtszFrm "系统设置": start with the desktop session, the browser tool-bar
// button and three stored options (SYSTEMSET/SYSTEM1 … SYSTEM5), and where
// the school is kept (Store/Kind, Store/Connection; never the password), and
// the office's term list every term box offers (TERMS/LIST).
#include "screens/screencontext.h"

class QDialog;
class QWidget;

namespace shell {

QDialog *createSettingsScreen(const ui::ScreenContext &context, QWidget *parent);

} // namespace shell
