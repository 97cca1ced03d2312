/*
 * Makes the grade screens known to the registry: add and modify by class name and factory, browse,
 * query and statistics by their definitions.
 */
#include "modules/grades/gradescreens.h"

#include "modules/grades/sheetdialogs.h"
#include "screens/describedscreens.h"
#include "screens/screenregistry.h"

namespace modules {

void registerGradeScreens()
{
    ui::registerScreen("TCjzjFrm", createGradeEntryScreen);
    ui::registerScreen("TCjxgFrm", createGradeModifyScreen);
    ui::registerScreen(gradeBrowseScreen());
    ui::registerScreen(gradeQueryScreen());
    ui::registerScreen(gradeStatistics());
}

} // namespace modules
