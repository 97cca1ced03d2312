/*
 * Describes the class register screens over ClassTab as data, and registers them together with the
 * archive screens. The entry, browse and query definitions and the class report are each built
 * once as function-local statics and returned by reference. registerClassScreens passes all six
 * screens to registerScreen. The shared five-column grid and the entry inputs leave out the
 * classroom column D_Js, which only the report and the modify form carry.
 */
#include "modules/classes/classscreens.h"

#include "screens/describedscreens.h"

namespace modules {

using namespace ui;

namespace {

// Only field names are given here, with no captions.
const std::vector<GridColumn> kClassGrid{{"D_Nj"}, {"D_Bj"}, {"D_Rs"}, {"D_Bzr"}, {"D_Memo"}};

} // namespace

const report::ReportLayout &classReport()
{
    // Six columns, including the classroom D_Js, which the grid does not show.
    static const report::ReportLayout layout{
        .appCaption = "班级信息报表打印",
        .title = "班级信息报表",
        .columns = {{"年级", "D_Nj"}, {"班级", "D_Bj"}, {"教室", "D_Js"}, {"人数", "D_Rs"}, {"班主任", "D_Bzr"}, {"备注", "D_Memo"}},
    };
    return layout;
}

// There are four typed inputs plus a memo. No control writes D_Js, and there is no Edit3. This is
// the only entry screen here that names its print and exit buttons.
const EntryDef &classEntryScreen()
{
    // Grade and class are typed: there is no grade list and no cascade.
    static const EntryDef def{
        .className = "TAddClassFrm",
        .caption = "增加班级",
        .table = "ClassTab",
        .clientSize = {520, 400},
        .inputs = {
            {.control = "Edit1", .caption = "年级：", .column = "D_Nj", .row = 0},
            {.control = "Edit2", .caption = "班级：", .column = "D_Bj", .row = 0},
            {.control = "Edit4", .caption = "人数：", .column = "D_Rs", .row = 1},
            {.control = "Edit5", .caption = "班主任：", .column = "D_Bzr", .row = 1},
            {.control = "Memo1", .caption = "备注：", .column = "D_Memo", .kind = InputKind::Memo, .row = 2, .span = 3},
        },
        .grid = {.columns = kClassGrid, .editable = false, .infoBackground = true},
        .navyCaptions = true,
        .countLabel = "Label8",
        .countSuffix = "  个班级",
        .totalLabel = "Label7",
        .successText = "班级信息增加成功！",
        .deleteQuestion = "您真的要删除这个班级的信息吗？",
        .printButton = "Button4",
        .exitButton = "Button2",
        .report = classReport(),
    };
    return def;
}

const BrowseDef &classBrowseScreen()
{
    // Two levels, grade then class, shown in the read-only grid.
    static const BrowseDef def{
        .className = "TLLClassFrm",
        .caption = "班级浏览",
        .table = "ClassTab",
        .clientSize = {640, 400},
        .levels = {"D_Nj", "D_Bj"},
        .grid = {.columns = kClassGrid, .editable = false, .infoBackground = true},
    };
    return def;
}

// The message text is shared by the four single-box kinds. The grade-and-class kind sets no
// emptyText.
const ConditionDef &classQueryScreen()
{
    // Two typed boxes and no lists; both boxes are emptied after every query.
    static const QString found = "没有查找满足条件的信息！";
    // Two fields at two per row. The modify form holds six fields, including the classroom, and
    // sets no fieldsPerRow. The query grid is editable.
    static const ConditionDef def{
        .className = "TSearchClassFrm",
        .caption = "班级查询",
        .table = "ClassTab",
        .clientSize = {560, 380},
        .fields = {{.control = "Edit1", .label = "Label1"}, {.control = "Edit2", .label = "Label2"}},
        .kinds = {
            {.text = "按年级查询", .captions = {{"Label1", "年级："}}, .conditions = {{"D_Nj", "Edit1"}}, .emptyText = found},
            {.text = "按班级查询", .captions = {{"Label1", "班级："}}, .conditions = {{"D_Bj", "Edit1"}}, .emptyText = found},
            {.text = "按人数查询", .captions = {{"Label1", "人数："}}, .conditions = {{"D_Rs", "Edit1"}}, .emptyText = found},
            {.text = "按班主任查询", .captions = {{"Label1", "班主任："}}, .conditions = {{"D_Bzr", "Edit1"}}, .emptyText = found},
            {.text = "按年级与班级查询",
             .captions = {{"Label1", "年级："}, {"Label2", "班级："}},
             .conditions = {{"D_Nj", "Edit1"}, {"D_Bj", "Edit2"}}},
        },
        .grid = {.columns = kClassGrid, .editable = true, .infoBackground = true},
        .modify = {
            .className = "TXGClassFrm",
            .caption = "班级信息修改",
            .clientSize = {520, 400},
            .fields = {
                {.control = "DBEdit1", .column = "D_Nj", .caption = "年级："},
                {.control = "DBEdit2", .column = "D_Bj", .caption = "班级："},
                {.control = "DBEdit3", .column = "D_Js", .caption = "教室："},
                {.control = "DBEdit4", .column = "D_Rs", .caption = "人数："},
                {.control = "DBEdit5", .column = "D_Bzr", .caption = "班主任："},
                {.control = "DBMemo1", .column = "D_Memo", .caption = "备注：", .memo = true},
            },
            .grid = {.columns = {{"D_Nj"}, {"D_Bj"}, {"D_Js"}, {"D_Rs"}, {"D_Bzr"}, {"D_Memo"}},
                     .editable = false,
                     .infoBackground = true},
            .navyCaptions = true,
            .question = "您真的要修改班级信息吗？",
            .successText = "班级信息修改成功!",
        },
        .report = classReport(),
        .clearAfterQuery = {"Edit1", "Edit2"},
        .fieldsPerRow = 2,
    };
    return def;
}

// The class screens come first in each pair, and the groups go in the order entry, browse, query.
void registerClassScreens()
{
    for (const auto *def : {&classEntryScreen(), &archiveEntryScreen()})
        registerScreen(*def);
    for (const auto *def : {&classBrowseScreen(), &archiveBrowseScreen()})
        registerScreen(*def);
    for (const auto *def : {&classQueryScreen(), &archiveQueryScreen()})
        registerScreen(*def);
}

} // namespace modules
