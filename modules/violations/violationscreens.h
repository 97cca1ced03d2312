#pragma once
// Exam violations (WGTab): who broke the examination rules, in which term, at
// which examination, how, with a remark. One screen adds, lists, edits in
// place, deletes and prints; its subject list comes from the course settings.
#include "screens/screendefs.h"

namespace modules {

const ui::EntryDef &violationScreen();   // TKslxszFrm
const report::ReportLayout &violationReport();

void registerViolationScreens();

} // namespace modules
