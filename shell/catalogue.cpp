/*
 * Holds the fixed table of the program's commands and the menu bar's tree, each built once on
 * first use into a function-local static. Each table row ties a menu item name to its captions,
 * its side-bar group and tag, a permission flag with its denial texts, what the command does, a
 * drawn glyph and, on many rows, a theme icon name. The tree refers to commands only by menu item
 * name and takes their captions from the table through entryForMenuItem, so a caption changed in
 * the table changes the menu too. Every lookup is a linear scan that returns a pointer into the
 * static table, or null.
 */
#include "shell/catalogue.h"

namespace shell {

using namespace Qt::Literals::StringLiterals;
using artwork::Glyph;

namespace {

// Rows 1–54 carry a side-bar group and a tag; rows 55–58 have neither and can be found only by
// their menu item name. Every row except 49 and 55–57 opens a screen by class name. Row 49 checks
// for a new version, and rows 55–57 are help, the support mail and the home page. Row 58 opens
// TAboutFrm, and rows 45–46 open TSjbfFrm and TSjhfFrm, the backup and restore screens.
std::vector<CatalogueEntry> buildCatalogue()
{
    // Tags are not row numbers. They run from 1 to 54 with each used once, but in a different
    // order: row 8 has tag 53 and row 10 has tag 8. Side and menu captions can differ; row 11
    // shows 费用设置添加 in the side bar and 费用设置增加 in the menu. Rows 16 and 18 give a separate menu
    // denial. The exit, background and version-check rows, and the four help rows, carry no flag
    // or denial. Only the help rows have icon index -1.
    return {
        {.row = 1, .group = u"班级管理"_s, .sideCaption = u"增加班级"_s, .tag = 1, .iconIndex = 0, .menuItem = u"N11"_s, .menuCaption = u"增加班级"_s, .flag = u"D_Bjzj"_s, .kind = EntryKind::Screen, .screenClass = u"TAddClassFrm"_s, .denial = u"您没有增加班级的权限！"_s, .glyph = Glyph::Add, .themeIcon = u"list-add"_s},
        {.row = 2, .group = u"班级管理"_s, .sideCaption = u"班级浏览"_s, .tag = 2, .iconIndex = 1, .menuItem = u"N12"_s, .menuCaption = u"班级浏览"_s, .flag = u"D_Bjll"_s, .kind = EntryKind::Screen, .screenClass = u"TLLClassFrm"_s, .denial = u"您没有浏览班级的权限！"_s, .glyph = Glyph::Browse, .themeIcon = u"view-list-details"_s},
        {.row = 3, .group = u"班级管理"_s, .sideCaption = u"班级查询"_s, .tag = 3, .iconIndex = 2, .menuItem = u"N13"_s, .menuCaption = u"班级查询"_s, .flag = u"D_Bjcx"_s, .kind = EntryKind::Screen, .screenClass = u"TSearchClassFrm"_s, .denial = u"您没有查询班级的权限！"_s, .glyph = Glyph::Query, .themeIcon = u"edit-find"_s},
        {.row = 4, .group = u"班级管理"_s, .sideCaption = u"退出系统"_s, .tag = 4, .iconIndex = 3, .menuItem = u"N15"_s, .menuCaption = u"退出系统"_s, .kind = EntryKind::Screen, .screenClass = u"TExitFrm"_s, .glyph = Glyph::Exit, .themeIcon = u"application-exit"_s},
        {.row = 5, .group = u"档案管理"_s, .sideCaption = u"档案增加"_s, .tag = 5, .iconIndex = 4, .menuItem = u"N24"_s, .menuCaption = u"档案增加"_s, .flag = u"D_Dazj"_s, .kind = EntryKind::Screen, .screenClass = u"TDanganzjFrm"_s, .denial = u"您没有学生档案增加的权限！"_s, .glyph = Glyph::Add, .themeIcon = u"contact-new"_s},
        {.row = 6, .group = u"档案管理"_s, .sideCaption = u"档案浏览"_s, .tag = 6, .iconIndex = 5, .menuItem = u"N25"_s, .menuCaption = u"档案浏览"_s, .flag = u"D_Dall"_s, .kind = EntryKind::Screen, .screenClass = u"TDanganllFrm"_s, .denial = u"您没有浏览学生档案的权限！"_s, .glyph = Glyph::Browse, .themeIcon = u"x-office-address-book"_s},
        {.row = 7, .group = u"档案管理"_s, .sideCaption = u"档案查询"_s, .tag = 7, .iconIndex = 6, .menuItem = u"N26"_s, .menuCaption = u"档案查询"_s, .flag = u"D_Dacx"_s, .kind = EntryKind::Screen, .screenClass = u"TDangancxFrm"_s, .denial = u"您没有查询学生档案的权限！"_s, .glyph = Glyph::Query, .themeIcon = u"system-search"_s},
        {.row = 8, .group = u"交费管理"_s, .sideCaption = u"费用类型设置"_s, .tag = 53, .iconIndex = 55, .menuItem = u"N87"_s, .menuCaption = u"费用类型设置"_s, .flag = u"D_Fylxsz"_s, .kind = EntryKind::Screen, .screenClass = u"TFylxszFrm"_s, .denial = u"您没有费用类型设置的权限！"_s, .glyph = Glyph::Money},
        {.row = 9, .group = u"交费管理"_s, .sideCaption = u"班级费用设置"_s, .tag = 54, .iconIndex = 54, .menuItem = u"N88"_s, .menuCaption = u"班级费用设置"_s, .flag = u"D_Bjfysz"_s, .kind = EntryKind::Screen, .screenClass = u"TBjfyszFrm"_s, .denial = u"您没有班级费用设置的权限！"_s, .glyph = Glyph::Money},
        {.row = 10, .group = u"交费管理"_s, .sideCaption = u"费用设置浏览"_s, .tag = 8, .iconIndex = 7, .menuItem = u"N32"_s, .menuCaption = u"费用设置浏览"_s, .flag = u"D_Xfll"_s, .kind = EntryKind::Screen, .screenClass = u"TXfllFrm"_s, .denial = u"您没有浏览学费设置的权限！"_s, .glyph = Glyph::Browse},
        {.row = 11, .group = u"交费管理"_s, .sideCaption = u"费用设置添加"_s, .tag = 9, .iconIndex = 8, .menuItem = u"N33"_s, .menuCaption = u"费用设置增加"_s, .flag = u"D_Xfzj"_s, .kind = EntryKind::Screen, .screenClass = u"TXfzjFrm"_s, .denial = u"您没有增加学费设置的权限！"_s, .glyph = Glyph::Add},
        {.row = 12, .group = u"交费管理"_s, .sideCaption = u"费用设置查询"_s, .tag = 10, .iconIndex = 9, .menuItem = u"N34"_s, .menuCaption = u"费用设置查询"_s, .flag = u"D_Xfcx"_s, .kind = EntryKind::Screen, .screenClass = u"TXfcxFrm"_s, .denial = u"您没有查询学费设置的权限！"_s, .glyph = Glyph::Query},
        {.row = 13, .group = u"交费管理"_s, .sideCaption = u"学生交费浏览"_s, .tag = 11, .iconIndex = 10, .menuItem = u"N29"_s, .menuCaption = u"学生交费浏览"_s, .flag = u"D_Jfll"_s, .kind = EntryKind::Screen, .screenClass = u"TJfllFrm"_s, .denial = u"您没有浏览学生交费的权限！"_s, .glyph = Glyph::Browse},
        {.row = 14, .group = u"交费管理"_s, .sideCaption = u"学生交费添加"_s, .tag = 12, .iconIndex = 11, .menuItem = u"N30"_s, .menuCaption = u"学生交费增加"_s, .flag = u"D_Jfzj"_s, .kind = EntryKind::Screen, .screenClass = u"TJfzjFrm"_s, .denial = u"您没有增加学生交费的权限！"_s, .glyph = Glyph::Add},
        {.row = 15, .group = u"交费管理"_s, .sideCaption = u"学生交费查询"_s, .tag = 13, .iconIndex = 12, .menuItem = u"N31"_s, .menuCaption = u"学生交费查询"_s, .flag = u"D_Jfcx"_s, .kind = EntryKind::Screen, .screenClass = u"TJfcxFrm"_s, .denial = u"您没有查询学生交费的权限！"_s, .glyph = Glyph::Query},
        {.row = 16, .group = u"课程管理"_s, .sideCaption = u"课程设置"_s, .tag = 14, .iconIndex = 13, .menuItem = u"N35"_s, .menuCaption = u"课程设置"_s, .flag = u"D_Jbkcsz"_s, .kind = EntryKind::Screen, .screenClass = u"TJbkcszFrm"_s, .denial = u"您没有基本课程设置的权限！"_s, .menuDenial = u"您没有课程设置的权限！"_s, .glyph = Glyph::Book},
        {.row = 17, .group = u"课程管理"_s, .sideCaption = u"课程查询"_s, .tag = 50, .iconIndex = 42, .menuItem = u"N82"_s, .menuCaption = u"课程查询"_s, .flag = u"D_Kccx"_s, .kind = EntryKind::Screen, .screenClass = u"TKccxFrm"_s, .denial = u"您没有课程查询权限！"_s, .glyph = Glyph::Query},
        {.row = 18, .group = u"课程管理"_s, .sideCaption = u"按年级浏览"_s, .tag = 15, .iconIndex = 14, .menuItem = u"N37"_s, .menuCaption = u"按年级浏览课程"_s, .flag = u"D_Bjkcsz"_s, .kind = EntryKind::Screen, .screenClass = u"TBjkcszFrm"_s, .denial = u"您没有班级课程设置的权限！"_s, .menuDenial = u"您没有按年级浏览课程的权限！"_s, .glyph = Glyph::Browse},
        {.row = 19, .group = u"课程管理"_s, .sideCaption = u"按任课教师浏览"_s, .tag = 42, .iconIndex = 41, .menuItem = u"N70"_s, .menuCaption = u"按任课教师浏览课程"_s, .flag = u"D_Techerll"_s, .kind = EntryKind::Screen, .screenClass = u"TTecherLLFrm"_s, .denial = u"您没有按教师浏览课程的权限！"_s, .glyph = Glyph::User},
        {.row = 20, .group = u"成绩管理"_s, .sideCaption = u"学生成绩增加"_s, .tag = 16, .iconIndex = 15, .menuItem = u"N38"_s, .menuCaption = u"成绩增加"_s, .flag = u"D_Cjzj"_s, .kind = EntryKind::Screen, .screenClass = u"TCjzjFrm"_s, .denial = u"您没有增加学生成绩的权限！"_s, .glyph = Glyph::Add},
        {.row = 21, .group = u"成绩管理"_s, .sideCaption = u"学生成绩浏览"_s, .tag = 17, .iconIndex = 16, .menuItem = u"N39"_s, .menuCaption = u"成绩浏览"_s, .flag = u"D_Cjll"_s, .kind = EntryKind::Screen, .screenClass = u"TCjllFrm"_s, .denial = u"您没有浏览学生成绩的权限！"_s, .glyph = Glyph::Browse},
        {.row = 22, .group = u"成绩管理"_s, .sideCaption = u"学生成绩查询"_s, .tag = 18, .iconIndex = 17, .menuItem = u"N40"_s, .menuCaption = u"成绩查询"_s, .flag = u"D_Cjcx"_s, .kind = EntryKind::Screen, .screenClass = u"TCjcxFrm"_s, .denial = u"您没有查询学生成绩的权限！"_s, .glyph = Glyph::Query},
        {.row = 23, .group = u"成绩管理"_s, .sideCaption = u"考试违规处理"_s, .tag = 19, .iconIndex = 52, .menuItem = u"N42"_s, .menuCaption = u"学生考试违规管理"_s, .flag = u"D_Kslxsz"_s, .kind = EntryKind::Screen, .screenClass = u"TKslxszFrm"_s, .denial = u"您没有学生考试违规处理的权限！"_s, .glyph = Glyph::Remove},
        {.row = 24, .group = u"奖惩管理"_s, .sideCaption = u"奖励浏览"_s, .tag = 20, .iconIndex = 19, .menuItem = u"N58"_s, .menuCaption = u"学生奖励浏览"_s, .flag = u"D_Jlll"_s, .kind = EntryKind::Screen, .screenClass = u"TJlllFrm"_s, .denial = u"您没有浏览学生奖励的权限！"_s, .glyph = Glyph::Browse},
        {.row = 25, .group = u"奖惩管理"_s, .sideCaption = u"奖励增加"_s, .tag = 21, .iconIndex = 20, .menuItem = u"N59"_s, .menuCaption = u"学生奖励增加"_s, .flag = u"D_Jlzj"_s, .kind = EntryKind::Screen, .screenClass = u"TJlzjFrm"_s, .denial = u"您没有增加学生奖励的权限！"_s, .glyph = Glyph::Add},
        {.row = 26, .group = u"奖惩管理"_s, .sideCaption = u"奖励查询"_s, .tag = 22, .iconIndex = 21, .menuItem = u"N60"_s, .menuCaption = u"学生奖励查询"_s, .flag = u"D_Jlcx"_s, .kind = EntryKind::Screen, .screenClass = u"TJlcxFrm"_s, .denial = u"您没有查询学生奖励的权限！"_s, .glyph = Glyph::Query},
        {.row = 27, .group = u"奖惩管理"_s, .sideCaption = u"学生处罚浏览"_s, .tag = 23, .iconIndex = 22, .menuItem = u"N61"_s, .menuCaption = u"学生处罚浏览"_s, .flag = u"D_Cfll"_s, .kind = EntryKind::Screen, .screenClass = u"TCfllFrm"_s, .denial = u"您没有浏览学生处罚的权限！"_s, .glyph = Glyph::Browse},
        {.row = 28, .group = u"奖惩管理"_s, .sideCaption = u"学生处罚增加"_s, .tag = 24, .iconIndex = 23, .menuItem = u"N62"_s, .menuCaption = u"学生处罚增加"_s, .flag = u"D_Cfzj"_s, .kind = EntryKind::Screen, .screenClass = u"TCfzjFrm"_s, .denial = u"您没有增加学生处罚的权限！"_s, .glyph = Glyph::Add},
        {.row = 29, .group = u"奖惩管理"_s, .sideCaption = u"学生处罚查询"_s, .tag = 25, .iconIndex = 24, .menuItem = u"N69"_s, .menuCaption = u"学生处罚查询"_s, .flag = u"D_Cfcx"_s, .kind = EntryKind::Screen, .screenClass = u"TCfcxFrm"_s, .denial = u"您没有查询学生处罚的权限！"_s, .glyph = Glyph::Query},
        {.row = 30, .group = u"奖学金管理"_s, .sideCaption = u"学生奖学金浏览"_s, .tag = 44, .iconIndex = 43, .menuItem = u"N43"_s, .menuCaption = u"奖学金浏览"_s, .flag = u"D_Jxjll"_s, .kind = EntryKind::Screen, .screenClass = u"TJxjllFrm"_s, .denial = u"您没有奖学金浏览权限！"_s, .glyph = Glyph::Browse},
        {.row = 31, .group = u"奖学金管理"_s, .sideCaption = u"学生奖学金增加"_s, .tag = 45, .iconIndex = 44, .menuItem = u"N44"_s, .menuCaption = u"奖学金增加"_s, .flag = u"D_Jxjzj"_s, .kind = EntryKind::Screen, .screenClass = u"TJxjzjFrm"_s, .denial = u"您没有奖学金增加权限！"_s, .glyph = Glyph::Add},
        {.row = 32, .group = u"奖学金管理"_s, .sideCaption = u"学生奖学金查询"_s, .tag = 46, .iconIndex = 45, .menuItem = u"N45"_s, .menuCaption = u"奖学金查询"_s, .flag = u"D_Jxjcx"_s, .kind = EntryKind::Screen, .screenClass = u"TJxjcxFrm"_s, .denial = u"您没有奖学金查询权限！"_s, .glyph = Glyph::Query},
        {.row = 33, .group = u"助学贷款管理"_s, .sideCaption = u"助学贷款浏览"_s, .tag = 47, .iconIndex = 46, .menuItem = u"N73"_s, .menuCaption = u"助学贷款浏览"_s, .flag = u"D_Zxdkll"_s, .kind = EntryKind::Screen, .screenClass = u"TZxdkllFrm"_s, .denial = u"您没有助学贷款浏览权限！"_s, .glyph = Glyph::Browse},
        {.row = 34, .group = u"助学贷款管理"_s, .sideCaption = u"助学贷款增加"_s, .tag = 48, .iconIndex = 47, .menuItem = u"N74"_s, .menuCaption = u"助学贷款增加"_s, .flag = u"D_Zxdkzj"_s, .kind = EntryKind::Screen, .screenClass = u"TZxdkzjFrm"_s, .denial = u"您没有助学贷款增加权限！"_s, .glyph = Glyph::Add},
        {.row = 35, .group = u"助学贷款管理"_s, .sideCaption = u"助学贷款查询"_s, .tag = 49, .iconIndex = 48, .menuItem = u"N75"_s, .menuCaption = u"助学贷款查询"_s, .flag = u"D_Zxdkcx"_s, .kind = EntryKind::Screen, .screenClass = u"TZxdkcxFrm"_s, .denial = u"您没有助学贷款查询权限！"_s, .glyph = Glyph::Query},
        {.row = 36, .group = u"统计分析"_s, .sideCaption = u"班级统计分析"_s, .tag = 26, .iconIndex = 25, .menuItem = u"N46"_s, .menuCaption = u"班级统计分析"_s, .flag = u"D_Bjtj"_s, .kind = EntryKind::Screen, .screenClass = u"TBjtjFrm"_s, .denial = u"您没有班级统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 37, .group = u"统计分析"_s, .sideCaption = u"档案统计分析"_s, .tag = 27, .iconIndex = 26, .menuItem = u"N47"_s, .menuCaption = u"档案统计分析"_s, .flag = u"D_Datj"_s, .kind = EntryKind::Screen, .screenClass = u"TDangantjFrm"_s, .denial = u"您没有学生档案统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 38, .group = u"统计分析"_s, .sideCaption = u"交费统计分析"_s, .tag = 28, .iconIndex = 27, .menuItem = u"N48"_s, .menuCaption = u"交费统计分析"_s, .flag = u"D_Jftj"_s, .kind = EntryKind::Screen, .screenClass = u"TJftjFrm"_s, .denial = u"您没有学生交费统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 39, .group = u"统计分析"_s, .sideCaption = u"课程统计分析"_s, .tag = 29, .iconIndex = 28, .menuItem = u"N49"_s, .menuCaption = u"课程统计分析"_s, .flag = u"D_Kctj"_s, .kind = EntryKind::Screen, .screenClass = u"TKctjFrm"_s, .denial = u"您没有课程统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 40, .group = u"统计分析"_s, .sideCaption = u"成绩统计分析"_s, .tag = 30, .iconIndex = 29, .menuItem = u"N50"_s, .menuCaption = u"成绩统计分析"_s, .flag = u"D_Cjtj"_s, .kind = EntryKind::Screen, .screenClass = u"TCjtjFrm"_s, .denial = u"您没有成绩统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 41, .group = u"统计分析"_s, .sideCaption = u"奖励统计分析"_s, .tag = 31, .iconIndex = 30, .menuItem = u"N51"_s, .menuCaption = u"奖励统计分析"_s, .flag = u"D_Jctj"_s, .kind = EntryKind::Screen, .screenClass = u"TJctjFrm"_s, .denial = u"您没有奖惩统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 42, .group = u"统计分析"_s, .sideCaption = u"处罚统计分析"_s, .tag = 43, .iconIndex = 51, .menuItem = u"N71"_s, .menuCaption = u"处罚统计分析"_s, .flag = u"D_Cftj"_s, .kind = EntryKind::Screen, .screenClass = u"TCftjFrm"_s, .denial = u"您没有学生处罚统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 43, .group = u"统计分析"_s, .sideCaption = u"奖学金统计分析"_s, .tag = 51, .iconIndex = 49, .menuItem = u"N84"_s, .menuCaption = u"奖学金统计分析"_s, .flag = u"D_Jxjtj"_s, .kind = EntryKind::Screen, .screenClass = u"TJxjtjFrm"_s, .denial = u"您没有奖学金统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 44, .group = u"统计分析"_s, .sideCaption = u"助学贷款统计分析"_s, .tag = 52, .iconIndex = 50, .menuItem = u"N85"_s, .menuCaption = u"助学贷款统计分析"_s, .flag = u"D_Zxdktj"_s, .kind = EntryKind::Screen, .screenClass = u"TZxdktjFrm"_s, .denial = u"您没有助学贷款统计分析的权限！"_s, .glyph = Glyph::Statistics},
        {.row = 45, .group = u"数据管理"_s, .sideCaption = u"数据备份"_s, .tag = 32, .iconIndex = 18, .menuItem = u"N67"_s, .menuCaption = u"数据备份"_s, .flag = u"D_Sjbf"_s, .kind = EntryKind::Screen, .screenClass = u"TSjbfFrm"_s, .denial = u"您没有数据备份的权限！"_s, .glyph = Glyph::Backup, .themeIcon = u"document-save"_s},
        {.row = 46, .group = u"数据管理"_s, .sideCaption = u"数据恢复"_s, .tag = 33, .iconIndex = 31, .menuItem = u"N76"_s, .menuCaption = u"数据恢复"_s, .flag = u"D_Sjhf"_s, .kind = EntryKind::Screen, .screenClass = u"TSjhfFrm"_s, .denial = u"您没有数据恢复的权限！"_s, .glyph = Glyph::Restore, .themeIcon = u"document-revert"_s},
        {.row = 47, .group = u"系统设置"_s, .sideCaption = u"系统设置"_s, .tag = 34, .iconIndex = 33, .menuItem = u"N57"_s, .menuCaption = u"系统设置"_s, .flag = u"D_Stsz"_s, .kind = EntryKind::Screen, .screenClass = u"TXtszFrm"_s, .denial = u"您没有系统设置的权限！"_s, .glyph = Glyph::Settings, .themeIcon = u"preferences-system"_s},
        {.row = 48, .group = u"系统设置"_s, .sideCaption = u"设置软件背景"_s, .tag = 35, .iconIndex = 34, .menuItem = u"N55"_s, .menuCaption = u"软件背景设置"_s, .kind = EntryKind::Screen, .screenClass = u"TSetScreenFrm"_s, .glyph = Glyph::Picture, .themeIcon = u"preferences-desktop-wallpaper"_s},
        {.row = 49, .group = u"系统设置"_s, .sideCaption = u"检测软件最新版"_s, .tag = 36, .iconIndex = 35, .menuItem = u"N56"_s, .menuCaption = u"自动检测最新版"_s, .kind = EntryKind::CheckVersion, .glyph = Glyph::Update, .themeIcon = u"system-software-update"_s},
        {.row = 50, .group = u"用户管理"_s, .sideCaption = u"用户增加"_s, .tag = 37, .iconIndex = 53, .menuItem = u"N78"_s, .menuCaption = u"增加用户"_s, .flag = u"D_Zjyf"_s, .kind = EntryKind::Screen, .screenClass = u"TZjyhFrm"_s, .denial = u"您没有增加用户的权限！"_s, .glyph = Glyph::Add, .themeIcon = u"list-add-user"_s},
        {.row = 51, .group = u"用户管理"_s, .sideCaption = u"权限管理"_s, .tag = 38, .iconIndex = 36, .menuItem = u"N79"_s, .menuCaption = u"权限管理"_s, .flag = u"D_Qxgl"_s, .kind = EntryKind::Screen, .screenClass = u"TQxglFrm"_s, .denial = u"您没有权限管理的权限！"_s, .glyph = Glyph::Rights},
        {.row = 52, .group = u"用户管理"_s, .sideCaption = u"密码修改"_s, .tag = 39, .iconIndex = 37, .menuItem = u"N80"_s, .menuCaption = u"修改密码"_s, .flag = u"D_Xgmm"_s, .kind = EntryKind::Screen, .screenClass = u"TXgmmFrm"_s, .denial = u"您没有修改密码的权限！"_s, .glyph = Glyph::Key, .themeIcon = u"dialog-password"_s},
        {.row = 53, .group = u"用户管理"_s, .sideCaption = u"用户删除"_s, .tag = 40, .iconIndex = 38, .menuItem = u"N81"_s, .menuCaption = u"删除用户"_s, .flag = u"D_Yhsc"_s, .kind = EntryKind::Screen, .screenClass = u"TYhscFrm"_s, .denial = u"您没有删除用户的权限！"_s, .glyph = Glyph::Remove, .themeIcon = u"list-remove-user"_s},
        {.row = 54, .group = u"用户管理"_s, .sideCaption = u"用户浏览"_s, .tag = 41, .iconIndex = 40, .menuItem = u"N77"_s, .menuCaption = u"浏览用户"_s, .flag = u"D_Yhll"_s, .kind = EntryKind::Screen, .screenClass = u"TYhllFrm"_s, .denial = u"您没有浏览用户的权限！"_s, .glyph = Glyph::User, .themeIcon = u"system-users"_s},
        {.row = 55, .iconIndex = -1, .menuItem = u"N16"_s, .menuCaption = u"使用帮助"_s, .kind = EntryKind::Help, .glyph = Glyph::Book, .themeIcon = u"help-contents"_s},
        {.row = 56, .iconIndex = -1, .menuItem = u"N21"_s, .menuCaption = u"技术支持"_s, .kind = EntryKind::Mail, .glyph = Glyph::User, .themeIcon = u"mail-message-new"_s},
        {.row = 57, .iconIndex = -1, .menuItem = u"N22"_s, .menuCaption = u"公司主页"_s, .kind = EntryKind::HomePage, .glyph = Glyph::Browse, .themeIcon = u"go-home"_s},
        {.row = 58, .iconIndex = -1, .menuItem = u"N23"_s, .menuCaption = u"关于我们"_s, .kind = EntryKind::Screen, .screenClass = u"TAboutFrm"_s, .glyph = Glyph::Book, .themeIcon = u"help-about"_s},
    };
}

// Looks up the row by menu item name so the node shows the table's menu caption: cmd("N33") gives
// 费用设置增加, not the side caption. An unknown name yields an empty caption but keeps the item name.
MenuNode cmd(const char *item)
{
    // Latin-1 is enough because every menu item name in the table is ASCII.
    const CatalogueEntry *e = entryForMenuItem(QString::fromLatin1(item));
    // Command nodes always have an empty children list; only menu() builds nodes with children.
    return MenuNode{.caption = e ? e->menuCaption : QString(), .item = QString::fromLatin1(item), .children = {}};
}
// A separator is a node captioned "-" with no item and no children.
MenuNode sep() { return MenuNode{.caption = u"-"_s, .item = {}, .children = {}}; }
// A submenu node has a caption and children but no item; the children are moved in rather than
// copied.
MenuNode menu(const QString &caption, std::vector<MenuNode> children)
{
    return MenuNode{.caption = caption, .item = {}, .children = std::move(children)};
}

// The tree names each of the 58 table rows exactly once, in menu order rather than table order.
// Under 交费管理, rows 10–12 sit in a 基本费用设置 submenu ahead of rows 13–15, and rows 8–9 come last. 数据管理
// and 用户管理 become submenus of 系统设置, whereas the side bar shows them as groups of their own. 用户管理
// starts with N77, row 54.
std::vector<MenuNode> buildMenuTree()
{
    // There are eleven top-level menus. 帮助 is the only one whose commands have no side-bar group.
    // Separators split 班级管理 before 退出系统 and divide 课程管理 into three parts.
    return {
        menu(u"班级管理"_s, {cmd("N11"), cmd("N12"), cmd("N13"), sep(), cmd("N15")}),
        menu(u"档案管理"_s, {cmd("N24"), cmd("N25"), cmd("N26")}),
        menu(u"交费管理"_s, {menu(u"基本费用设置"_s, {cmd("N32"), cmd("N33"), cmd("N34")}), sep(), cmd("N29"), cmd("N30"),
                             cmd("N31"), sep(), cmd("N87"), cmd("N88")}),
        menu(u"课程管理"_s, {cmd("N35"), sep(), cmd("N82"), sep(), cmd("N37"), cmd("N70")}),
        menu(u"成绩管理"_s, {cmd("N38"), cmd("N39"), cmd("N40"), sep(), cmd("N42")}),
        menu(u"奖惩管理"_s, {menu(u"奖励管理"_s, {cmd("N58"), cmd("N59"), cmd("N60")}), sep(),
                             menu(u"处罚管理"_s, {cmd("N61"), cmd("N62"), cmd("N69")})}),
        menu(u"奖学金管理"_s, {cmd("N43"), cmd("N44"), cmd("N45")}),
        menu(u"助学贷款管理"_s, {cmd("N73"), cmd("N74"), cmd("N75")}),
        menu(u"统计分析"_s, {cmd("N46"), cmd("N47"), cmd("N48"), cmd("N49"), cmd("N50"), cmd("N51"), cmd("N71"), cmd("N84"), cmd("N85")}),
        menu(u"系统设置"_s, {menu(u"数据管理"_s, {cmd("N67"), sep(), cmd("N76")}), sep(),
                             menu(u"用户管理"_s, {cmd("N77"), cmd("N78"), cmd("N79"), cmd("N80"), cmd("N81")}), sep(), cmd("N57"),
                             cmd("N55"), cmd("N56")}),
        menu(u"帮助"_s, {cmd("N16"), sep(), cmd("N21"), cmd("N22"), cmd("N23")}),
    };
}

} // namespace

// Built on the first call and never changed afterwards, so the pointers the lookups return stay
// valid for the rest of the run. C++ runs this first-call initialisation only once, even with
// several threads.
const std::vector<CatalogueEntry> &catalogue()
{
    static const std::vector<CatalogueEntry> all = buildCatalogue();
    return all;
}

// A linear scan that returns the first grouped row with the tag. Tag 53 finds row 8 (费用类型设置), and
// a tag outside 1–54 returns null.
const CatalogueEntry *entryForTag(int tag)
{
    // Rows without a group are skipped before their tag is compared, so tag lookups never reach
    // the four help rows, whatever tag those rows hold.
    for (const auto &e : catalogue())
        if (!e.group.isEmpty() && e.tag == tag)
            return &e;
    // Callers must handle null, which is returned for every tag that no grouped row holds.
    return nullptr;
}

// A linear, case-sensitive scan over all rows, the help rows included, that returns the first row
// whose menu item matches. "N87" finds row 8, and "N16" finds the help row 55.
const CatalogueEntry *entryForMenuItem(const QString &item)
{
    for (const auto &e : catalogue())
        if (e.menuItem == item)
            return &e;
    // An unknown name, or an empty one, returns null, and cmd turns that into an empty caption.
    return nullptr;
}

// Returns the group headings in order of first appearance, each listed once: 班级管理 first and 用户管理
// last, twelve in all. The rows of each group are contiguous, so this order is also the table's
// order. The list is rebuilt on each call rather than kept.
QStringList sideBarGroups()
{
    QStringList groups;
    // contains keeps a heading from being added again when later rows of the same group come by.
    for (const auto &e : catalogue())
        if (!e.group.isEmpty() && !groups.contains(e.group))
            groups << e.group;
    return groups;
}

// Built once on the first call. Building it calls cmd, which reads catalogue(), so the table is
// always built before the tree.
const std::vector<MenuNode> &menuTree()
{
    // The tree holds copies of the table's captions rather than pointers into the table, so it is
    // a separate static with its own first-call construction.
    static const std::vector<MenuNode> tree = buildMenuTree();
    return tree;
}

} // namespace shell
