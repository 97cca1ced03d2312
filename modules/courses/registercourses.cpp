/*
 * Registers each course screen definition in turn: the entry screen, the two browse trees, then
 * the query screen and the statistics.
 */
#include "modules/courses/coursescreens.h"

#include "screens/describedscreens.h"

namespace modules {

void registerCourseScreens()
{
    ui::registerScreen(courseEntryScreen());
    for (const auto *def : {&courseByGradeScreen(), &courseByTeacherScreen()})
        ui::registerScreen(*def);
    for (const auto *def : {&courseQueryScreen(), &courseStatistics()})
        ui::registerScreen(*def);
}

} // namespace modules
