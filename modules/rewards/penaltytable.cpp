/*
 * Turns reward screen definitions into penalty ones. Each onPenaltyTable takes its definition by
 * value, rewrites the table and column names in that copy and returns it, so the static reward
 * definitions stay untouched. The move renames fields, so retitle must run after it and match on
 * C_ field names.
 */
#include "modules/rewards/penaltytable.h"

namespace modules {

using namespace ui;

namespace {

const QString kRewardTable = QStringLiteral("JLTab");
const QString kPenaltyTable = QStringLiteral("CFTab");

// Only JLTab is swapped; any other table name passes through unchanged.
QString table(const QString &name) { return name == kRewardTable ? kPenaltyTable : name; }

QString column(const QString &name)
{
    // Example: L_Nx becomes C_Nx, while D_Nj, lacking the L_ prefix, stays as it is.
    return name.startsWith(QLatin1String("L_")) ? QStringLiteral("C_") + name.mid(2) : name;
}

void move(ValueSource &source)
{
    // A source that reads another table, such as the class register, keeps its table, column and
    // filter columns.
    if (source.table != kRewardTable)
        return;
    source.table = kPenaltyTable;
    source.column = column(source.column);
    for (SourceFilter &f : source.filters)
        f.column = column(f.column);
}

void move(GridDef &grid)
{
    for (GridColumn &c : grid.columns)
        c.field = column(c.field);
}

} // namespace

report::ReportLayout onPenaltyTable(report::ReportLayout layout)
{
    for (report::ReportColumn &c : layout.columns)
        c.field = column(c.field);
    return layout;
}

EntryDef onPenaltyTable(EntryDef def)
{
    def.table = table(def.table);
    for (InputDef &in : def.inputs) {
        in.column = column(in.column);
        move(in.source);
    }
    move(def.grid);
    // The report nested in the definition is moved too, so its columns match the moved grid.
    def.report = onPenaltyTable(def.report);
    return def;
}

BrowseDef onPenaltyTable(BrowseDef def)
{
    def.table = table(def.table);
    for (QString &level : def.levels)
        level = column(level);
    move(def.grid);
    return def;
}

ConditionDef onPenaltyTable(ConditionDef def)
{
    def.table = table(def.table);
    for (ConditionField &f : def.fields)
        move(f.source);
    for (ConditionKind &k : def.kinds)
        for (Condition &c : k.conditions)
            c.column = column(c.column);
    move(def.grid);
    for (ModifyField &f : def.modify.fields)
        f.column = column(f.column);
    move(def.modify.grid);
    def.report = onPenaltyTable(def.report);
    return def;
}

void retitle(GridDef &grid, const std::vector<GridColumn> &titles)
{
    for (GridColumn &c : grid.columns)
        for (const GridColumn &t : titles)
            if (t.field == c.field)
                c.caption = t.caption;
}

} // namespace modules
