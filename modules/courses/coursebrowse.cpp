// 按年级浏览课程 and 按任课教师浏览课程: the courses under grade → class →
// term, and under teacher → grade → class. A top node lists nothing.
#include "modules/courses/coursescreens.h"

namespace modules {

using namespace ui;

const BrowseDef &courseByGradeScreen()
{
    static const BrowseDef def{
        .className = "TBjkcszFrm",
        .caption = "按年级浏览课程",
        .table = "BaseKCTab",
        .clientSize = {760, 420},
        .levels = {"B_Nj", "B_Class", "B_Xq"},
        .grid = {.columns = courseColumns(), .editable = false},
        .firstListedLevel = 1,
    };
    return def;
}

const BrowseDef &courseByTeacherScreen()
{
    // A course without a teacher sits under a top node of empty text.
    static const BrowseDef def{
        .className = "TTecherLLFrm",
        .caption = "按教师浏览课程",
        .table = "BaseKCTab",
        .clientSize = {760, 420},
        .levels = {"B_Techer", "B_Nj", "B_Class"},
        .grid = {.columns = courseColumns(), .editable = false},
        .firstListedLevel = 1,
    };
    return def;
}

} // namespace modules
