#pragma once
// Fees and payments: fee types (FYLXTab), the fee types of each class and
// term (FYTab), fee standards with their "合计" total row (XueFeiTab) and
// student payments with their arrears (JFTab).
#include "screens/screendefs.h"

namespace modules {

// Fee standards.
const ui::BrowseDef &standardBrowseScreen();     // TXfllFrm
const ui::ConditionDef &standardQueryScreen();   // TXfcxFrm ("修 改" opens TXfxgFrm)
const ui::PivotDef &standardGrid();              // the term grid of a class's standards

// Payments.
const ui::EntryDef &paymentEntryScreen();        // TJfzjFrm
const ui::BrowseDef &paymentBrowseScreen();      // TJfllFrm
const ui::ConditionDef &paymentQueryScreen();    // TJfcxFrm with TJfxgFrm
const ui::ConditionDef &paymentStatistics();     // TJftjFrm
const report::ReportLayout &paymentReport();

// Registers every fee screen: the described ones and the hand-written
// TFylxszFrm, TBjfyszFrm, TXfzjFrm and TXfxgFrm.
void registerFeeScreens();

} // namespace modules
