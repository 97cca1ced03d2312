/*
 * Turns flat (key, name, value) entries into one row per distinct key and one column per name
 * occurrence, and shows the result in a read-only QTableWidget. The record-set overload only reads
 * the def's key, name and value columns into entries. withKeysInOrder reorders the leading key
 * columns afterwards, and fillTitle substitutes "{key}" placeholders in a report title.
 */
#include "screens/pivot.h"

#include <QHash>
#include <QHeaderView>

namespace ui {

PivotTable pivot(const std::vector<PivotEntry> &entries, const QStringList &keyCaptions, const QStringList &lastNames)
{
    // A column is a name and its occurrence under one key (0 for the first).
    using ColumnId = QPair<QString, int>;
    QList<ColumnId> columns, lastColumns;
    QHash<ColumnId, int> columnIndex;
    QList<QStringList> keys;
    QHash<QStringList, int> keyIndex;
    QVector<QHash<ColumnId, QString>> cells;
    QVector<QHash<QString, int>> seen; // per key: how often each name occurred

    for (const PivotEntry &e : entries) {
        int k = keyIndex.value(e.key, -1);
        if (k < 0) {
            k = int(keys.size());
            keyIndex.insert(e.key, k);
            keys << e.key;
            cells.append(QHash<ColumnId, QString>());
            seen.append(QHash<QString, int>());
        }
        // The occurrence counter keeps repeats apart: entries (k, "A", 1) and (k, "A", 2) give the
        // columns ("A",0) and ("A",1), both headed "A".
        const ColumnId id{e.name, seen[k][e.name]++};
        if (!columnIndex.contains(id)) {
            // Only membership in columnIndex matters here: it keeps each column id from being
            // listed twice.
            columnIndex.insert(id, 0);
            (lastNames.contains(e.name) ? lastColumns : columns) << id;
        }
        cells[k].insert(id, e.value);
    }
    // Last columns follow the lastNames order, and then occurrence: with lastNames ["T","A"], they
    // come out as ("T",0), ("T",1), ("A",0).
    std::sort(lastColumns.begin(), lastColumns.end(), [&](const ColumnId &a, const ColumnId &b) {
        const int ia = int(lastNames.indexOf(a.first)), ib = int(lastNames.indexOf(b.first));
        return ia != ib ? ia < ib : a.second < b.second;
    });
    columns += lastColumns;

    PivotTable table;
    table.headers = keyCaptions;
    for (const ColumnId &c : columns)
        table.headers << c.first;
    for (int k = 0; k < keys.size(); ++k) {
        QStringList row = keys[k];
        // A key with fewer texts than captions is padded with empty cells, so the named columns
        // stay aligned under their headers.
        while (row.size() < keyCaptions.size())
            row << QString();
        for (const ColumnId &c : columns)
            row << cells[k].value(c);
        table.rows << row;
    }
    return table;
}

PivotTable pivot(const data::RecordSet &rows, const PivotDef &def)
{
    std::vector<PivotEntry> entries;
    entries.reserve(size_t(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        PivotEntry e;
        for (const QString &k : def.keyColumns)
            e.key << rows.text(r, k);
        e.name = rows.text(r, def.nameColumn);
        e.value = rows.text(r, def.valueColumn);
        entries.push_back(std::move(e));
    }
    return pivot(entries, def.keyCaptions, def.lastNames);
}

PivotGrid::PivotGrid(const QStringList &keyCaptions, QWidget *parent, const QString &name)
    : QTableWidget(parent), m_keyCaptions(keyCaptions)
{
    setObjectName(name);
    // The accessible name is the parent window's title at construction; a later change of that
    // title is not followed.
    setAccessibleName(parent ? parent->window()->windowTitle() : QString());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    clearRows();
}

void PivotGrid::clearRows() { showTable({.headers = m_keyCaptions, .rows = {}}); }

void PivotGrid::showTable(const PivotTable &table)
{
    m_table = table;
    clear();
    setColumnCount(int(table.headers.size()));
    setRowCount(int(table.rows.size()));
    setHorizontalHeaderLabels(table.headers);
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows[r].size() && c < table.headers.size(); ++c)
            setItem(r, c, new QTableWidgetItem(table.rows[r][c]));
    resizeColumnsToContents();
    // Terms are long; the amount columns need no more than their titles.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, std::max(columnWidth(c), 64));
}

QString fillTitle(QString pattern, const QHash<QString, QString> &texts)
{
    // Each "{key}" is replaced wherever it occurs; a placeholder with no entry in texts stays as
    // written.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        pattern.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return pattern;
}

PivotTable withKeysInOrder(const PivotTable &table, const QStringList &keyCaptions, const QStringList &order)
{
    if (order.isEmpty())
        return table;
    const qsizetype keys = keyCaptions.size();
    QList<qsizetype> from;
    for (const QString &caption : order)
        from << keyCaptions.indexOf(caption);
    for (qsizetype k = 0; k < keys; ++k)
        if (!from.contains(k))
            from << k; // a key the order leaves out keeps its place after the ordered ones
    auto arranged = [&](const QStringList &cells) {
        QStringList out;
        for (qsizetype k : from)
            out << cells.value(k);
        // Cells past the key columns are appended unchanged: with keys ["A","B"] and order ["B"],
        // the row ["a","b","x"] becomes ["b","a","x"].
        return out + cells.mid(keys);
    };
    PivotTable out{.headers = arranged(table.headers), .rows = {}};
    for (const QStringList &row : table.rows)
        out.rows << arranged(row);
    return out;
}

} // namespace ui
