#include "modules/grades/gradescreens.h"

#include "screens/describedscreens.h"

namespace modules {

void registerGradeScreens()
{
    ui::registerScreen(gradeStatistics());
}

} // namespace modules
