// 学生处罚: the reward screens on CFTab. Each penalty screen is its reward
// screen moved to the penalty table, with the captions and texts in which
// the two differ; nothing else differs.
#include "modules/rewards/penaltytable.h"
#include "modules/rewards/rewardscreens.h"

#include <QHash>

namespace modules {

using namespace ui;

namespace {

// The add, query, modify and statistics grids speak of the penalty's time, type and reason.
const std::vector<GridColumn> kPenaltyTitles{{"C_Date", "处罚时间"}, {"C_Nx", "处罚类型"}, {"C_Yy", "处罚原因"}};
const QHash<QString, QString> kPenaltyCaptions{{"奖励时间：", "处罚时间："}, {"奖励类型：", "处罚类型："}, {"奖励原因：", "处罚原因："}};

// Input and bound-field captions that name the reward's time, type or reason.
template <typename Rows> void recaption(Rows &rows)
{
    for (auto &row : rows)
        row.caption = kPenaltyCaptions.value(row.caption, row.caption);
}

} // namespace

const report::ReportLayout &penaltyReport()
{
    static const report::ReportLayout layout = [] {
        report::ReportLayout l = onPenaltyTable(rewardReport());
        l.appCaption = "学生处罚报表打印";
        l.title = "学生处罚报表";
        for (report::ReportColumn &c : l.columns)
            for (const GridColumn &t : kPenaltyTitles)
                if (c.field == t.field)
                    c.caption = t.caption;
        return l;
    }();
    return layout;
}

const EntryDef &penaltyEntryScreen()
{
    static const EntryDef def = [] {
        EntryDef d = onPenaltyTable(rewardEntryScreen());
        d.className = "TCfzjFrm";
        d.caption = "学生处罚增加";
        d.clientSize = {621, 444};
        recaption(d.inputs);
        retitle(d.grid, kPenaltyTitles);
        d.countSuffix = "  个受处罚学生";
        d.successText = "学生处罚信息增加成功！";
        d.deleteQuestion = "您真的要删除这条处罚信息吗？";
        d.report = penaltyReport();
        return d;
    }();
    return def;
}

const BrowseDef &penaltyBrowseScreen()
{
    static const BrowseDef def = [] {
        BrowseDef d = onPenaltyTable(rewardBrowseScreen());
        d.className = "TCfllFrm";
        d.caption = "处罚浏览";
        // As on the reward browse grid: the date titled "时间", the reason before the type.
        retitle(d.grid, {{"C_Yy", "处罚原因"}, {"C_Nx", "处罚类型"}});
        return d;
    }();
    return def;
}

const ConditionDef &penaltyQueryScreen()
{
    static const ConditionDef def = [] {
        ConditionDef d = onPenaltyTable(rewardQueryScreen());
        d.className = "TCfcxFrm";
        d.caption = "学生处罚查询";
        d.clientSize = {587, 317};
        // The kind list keeps the reward query's words ("按奖励类型查询", ...);
        // only the caption its type kinds set speaks of penalties.
        for (ConditionKind &k : d.kinds)
            for (LabelCaption &c : k.captions)
                if (c.caption == QStringLiteral("奖励类型："))
                    c.caption = QStringLiteral("处罚类型：");
        retitle(d.grid, kPenaltyTitles);
        d.modify.className = "TCfxgFrm";
        d.modify.caption = "学生处罚修改";
        recaption(d.modify.fields);
        retitle(d.modify.grid, kPenaltyTitles);
        d.modify.question = "您真的要修改学生处罚信息吗？";
        d.modify.successText = "学生处罚信息修改成功!";
        d.report = penaltyReport();
        return d;
    }();
    return def;
}

const ConditionDef &penaltyStatistics()
{
    static const ConditionDef def = [] {
        ConditionDef d = onPenaltyTable(rewardStatistics());
        d.className = "TCftjFrm";
        d.caption = "学生处罚统计分析";
        d.clientSize = {669, 428};
        d.role.refusalText = "没有可打印的查询结果！"; // worded as on the query screens
        retitle(d.grid, kPenaltyTitles);
        d.report = penaltyReport();
        d.charts = charts::perTermAndClass("处罚", "C_Xq", "C_Nj", "C_Class");
        return d;
    }();
    return def;
}

} // namespace modules
