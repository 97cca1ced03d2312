#pragma once
// The hand-written grade screens: a student's score sheet for a term typed
// into the twelve course boxes of a slot form, captioned by the courses the
// class has in that term.
#include "screens/screencontext.h"

class QDialog;
class QWidget;

namespace modules {

QDialog *createGradeEntryScreen(const ui::ScreenContext &context, QWidget *parent);  // TCjzjFrm
QDialog *createGradeModifyScreen(const ui::ScreenContext &context, QWidget *parent); // TCjxgFrm

} // namespace modules
