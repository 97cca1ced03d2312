#pragma once
// The hand-written fee screens: the two settings screens and the add and
// modify screens of fee standards (built on the slot form and the term grid).
#include "screens/screencontext.h"

class QDialog;
class QWidget;

namespace modules {

QDialog *createFeeTypesScreen(const ui::ScreenContext &context, QWidget *parent);      // TFylxszFrm
QDialog *createClassFeesScreen(const ui::ScreenContext &context, QWidget *parent);     // TBjfyszFrm
QDialog *createStandardEntryScreen(const ui::ScreenContext &context, QWidget *parent); // TXfzjFrm
QDialog *createStandardModifyScreen(const ui::ScreenContext &context, QWidget *parent);// TXfxgFrm

} // namespace modules
