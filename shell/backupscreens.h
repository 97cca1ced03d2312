#pragma once
// TSjbfFrm "数据库备份" and TSjhfFrm "数据库恢复": a path box, a progress bar
// and the copy of the live database to or from that path.
#include "screens/screencontext.h"

class QDialog;
class QWidget;

namespace shell {

QDialog *createBackupScreen(const ui::ScreenContext &context, QWidget *parent);
QDialog *createRestoreScreen(const ui::ScreenContext &context, QWidget *parent);

} // namespace shell
