#pragma once
// TSetScreenFrm "软件背景设置": the picture behind the main window, one of
// the five shipped pictures or one of the operator's own.
#include "screens/screencontext.h"

class QDialog;
class QWidget;

namespace shell {

QDialog *createBackgroundScreen(const ui::ScreenContext &context, QWidget *parent);
// The operator's own picture is remembered for the run; this forgets it, as
// at the start of a run.
void forgetCustomPicture();

} // namespace shell
