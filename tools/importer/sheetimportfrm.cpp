/*
 * Imports one spreadsheet into one of the sheet targets. load reads the sheet, opens the store,
 * reads the registered classes and picks the target whose fields the header row matches best;
 * chooseTarget then builds the column mapping, and recheck checks every data row against it. Each
 * change in the mapping grid or the class box runs recheck again, which refreshes the preview, the
 * list of rejected rows and the counts line. Button2Click writes the good rows, and Button1Click
 * saves the rejected ones to a new workbook. keepGoing reports progress and turns a Cancel press
 * into a stop, while setBusy keeps the buttons in step with m_busy and the last check.
 */
#include "tools/importer/sheetimportfrm.h"

#include "data/database.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "tools/sheetimport/rejectedsheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace importer {

using namespace Qt::StringLiterals;
using sheetimport::Rejection;

namespace {

const QString kCaption = u"提示"_s;

// Every grid is read-only and selects whole rows; the last column takes the spare width.
QTableWidget *grid(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setAccessibleName(accessibleName);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QTableWidgetItem *item(const QString &text) { return new QTableWidgetItem(text); }

QLabel *caption(QWidget *parent, const QString &name, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// Row zero holds the headers. A blank or missing cell falls back to its position, so an untitled
// third column reads 第 3 列. load calls this only after making sure the sheet has at least two
// rows, so front() is never taken on an empty sheet.
QString headerText(const sheets::Sheet &sheet, int column)
{
    const auto &cells = sheet.rows.front().cells;
    const QString text = size_t(column) < cells.size() ? cells[size_t(column)].text.trimmed() : QString();
    return text.isEmpty() ? u"第 %1 列"_s.arg(column + 1) : text;
}

} // namespace

// The dialog holds no sheet until load runs. The closing setBusy(false) sets the buttons from
// whatever m_checked and m_mapping hold at that point.
SheetImportFrm::SheetImportFrm(const QString &path, StoreOpener openStore, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_path(path), m_openStore(std::move(openStore))
{
    setObjectName(u"SheetImportFrm"_s);
    setWindowTitle(u"从电子表格导入"_s);
    setFont(ui::screenFont());
    resize(900, 640);

    m_pathBox = new QLineEdit(QFileInfo(path).absoluteFilePath(), this);
    m_pathBox->setObjectName(u"Edit1"_s);
    m_pathBox->setReadOnly(true);
    auto *pathLabel = caption(this, u"Label1"_s, u"电子表格："_s, m_pathBox);

    m_targets = new QComboBox(this);
    m_targets->setObjectName(u"ComboBox1"_s);
    for (const auto &t : sheetimport::sheetTargets())
        m_targets->addItem(t.caption);
    auto *targetLabel = caption(this, u"Label2"_s, u"导入到："_s, m_targets);
    // Ticking this lets rows name classes missing from the register. setBusy enables it only for a
    // target with a grade column.
    m_createClasses = new QCheckBox(u"班级登记中没有的班级随同导入"_s, this);
    m_createClasses->setObjectName(u"CheckBox1"_s);

    m_mappingGrid = grid(this, u"StringGrid1"_s, u"列的对应"_s);
    m_mappingGrid->setColumnCount(2);
    m_mappingGrid->setHorizontalHeaderLabels({u"表格中的列"_s, u"导入到的字段"_s});
    m_mappingGrid->setColumnWidth(0, 120);
    m_mappingGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_mappingGrid->verticalHeader()->hide();
    m_mappingGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mappingGrid->setMinimumWidth(260);
    auto *mappingLabel = caption(this, u"Label3"_s, u"列的对应（可以更改）："_s, m_mappingGrid);

    m_preview = grid(this, u"StringGrid2"_s, u"预览"_s);
    auto *previewLabel =
        caption(this, u"Label4"_s, u"预览：前 %1 行保存后的样子（红色的格子不合格）"_s.arg(kPreviewRows), m_preview);

    m_rejections = grid(this, u"StringGrid3"_s, u"不合格的行"_s);
    m_rejections->setColumnCount(3);
    m_rejections->setHorizontalHeaderLabels({u"行号"_s, u"列"_s, u"原因"_s});
    m_rejections->setColumnWidth(0, 60);
    m_rejections->setColumnWidth(1, 110);
    m_rejections->verticalHeader()->hide();
    auto *rejectLabel = caption(this, u"Label5"_s, u"不合格的行："_s, m_rejections);

    m_counts = new QLabel(this);
    m_counts->setObjectName(u"Label6"_s);
    m_counts->setWordWrap(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"ProgressBar1"_s);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    auto *progressLabel = caption(this, u"Label7"_s, u"进度："_s, m_progress);

    m_save = new QPushButton(u"保存不合格的行..."_s, this);
    m_save->setObjectName(u"Button1"_s);
    m_start = new QPushButton(u"开始导入"_s, this);
    m_start->setObjectName(u"Button2"_s);
    m_cancel = new QPushButton(u"取消"_s, this);
    m_cancel->setObjectName(u"Button3"_s);
    m_close = new QPushButton(u"关闭"_s, this);
    m_close->setObjectName(u"Button4"_s);
    // With auto-default off, Return pressed in the dialog does not fall through to Start or Close.
    for (auto *b : {m_save, m_start, m_cancel, m_close})
        b->setAutoDefault(false);

    auto *top = new QGridLayout;
    top->addWidget(pathLabel, 0, 0);
    top->addWidget(m_pathBox, 0, 1, 1, 2);
    top->addWidget(targetLabel, 1, 0);
    top->addWidget(m_targets, 1, 1);
    top->addWidget(m_createClasses, 1, 2);
    top->setColumnStretch(2, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(mappingLabel);
    left->addWidget(m_mappingGrid, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(previewLabel);
    right->addWidget(m_preview, 3);
    right->addWidget(rejectLabel);
    right->addWidget(m_rejections, 2);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 7);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(progressLabel);
    progressRow->addWidget(m_progress, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (auto *b : {m_save, m_start, m_cancel, m_close})
        buttons->addWidget(b);

    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(middle, 1);
    page->addWidget(m_counts);
    page->addLayout(progressRow);
    page->addLayout(buttons);

    // activated fires only on a user's choice, so load's setCurrentIndex does not trigger it; load
    // calls chooseTarget itself instead.
    connect(m_targets, &QComboBox::activated, this, &SheetImportFrm::chooseTarget);
    // createClasses reaches checkRows through m_mapping, so each toggle checks the whole sheet
    // again.
    connect(m_createClasses, &QCheckBox::toggled, this, [this](bool on) {
        m_mapping.createClasses = on;
        recheck();
    });
    connect(m_save, &QPushButton::clicked, this, &SheetImportFrm::Button1Click);
    connect(m_start, &QPushButton::clicked, this, &SheetImportFrm::Button2Click);
    connect(m_cancel, &QPushButton::clicked, this, &SheetImportFrm::Button3Click);
    connect(m_close, &QPushButton::clicked, this, &SheetImportFrm::Button4Click);
    setBusy(false);
}

SheetImportFrm::~SheetImportFrm() = default;

const sheetimport::SheetTarget &SheetImportFrm::target() const { return *m_mapping.target; }

// Progress is done as a share of total, clamped to 0..100: 250 of 1000 rows sets 25, and a total
// of 0 leaves the bar alone rather than divide by zero. counting, when given, takes done and total
// for its %1 and %2. processEvents lets a Cancel click land and set m_cancelled, and the false
// return is what stops the reader, checker or writer.
bool SheetImportFrm::keepGoing(qint64 done, qint64 total, const QString &counting)
{
    if (total > 0)
        m_progress->setValue(int(qBound(qint64(0), done * 100 / total, qint64(100))));
    if (!counting.isEmpty())
        m_counts->setText(counting.arg(done).arg(total));
    QCoreApplication::processEvents();
    return !m_cancelled;
}

// Going busy clears an earlier cancel, so a Cancel pressed after the last run cannot stop the next
// one. While busy only Cancel is usable. When idle, Save needs rejected rows from the last check,
// and Start needs good rows. The class box needs a chosen target with a grade column, and target()
// is dereferenced only after m_mapping.target has been tested.
void SheetImportFrm::setBusy(bool busy)
{
    m_busy = busy;
    if (busy)
        m_cancelled = false;
    for (QWidget *w : std::initializer_list<QWidget *>{m_targets, m_mappingGrid, m_close})
        w->setEnabled(!busy);
    m_createClasses->setEnabled(!busy && m_mapping.target && !target().gradeColumn.isEmpty());
    m_save->setEnabled(!busy && m_checked.rejectedRows > 0);
    m_start->setEnabled(!busy && !m_checked.good.empty());
    m_cancel->setEnabled(busy);
}

// Returns false, and the caller then skips exec, on a read error, a cancelled read, a sheet
// without a header row plus one data row, or a store that cannot be opened. The user is told in
// each case except a cancel. The scope guard puts the dialog back to idle on every early return.
bool SheetImportFrm::load()
{
    m_counts->setText(u"正在读取电子表格，请稍候......"_s);
    setBusy(true);
    auto idle = qScopeGuard([this] { setBusy(false); });
    try {
        m_sheet = sheets::readSheet(m_path, [this](qint64 done, qint64 total) { return keepGoing(done, total); });
    } catch (const sheets::SheetError &e) {
        ui::showError(this, e.message(), kCaption);
        return false;
    } catch (const sheets::ReadCancelled &) {
        return false;
    }
    if (m_sheet.rows.size() < 2) {
        ui::showError(this, u"电子表格“%1”中没有数据：第一行应是各列的标题，从第二行起是要导入的数据。"_s.arg(QFileInfo(m_path).fileName()),
                      kCaption);
        return false;
    }
    try {
        m_store = m_openStore();
        m_classes = sheetimport::registeredClasses(*m_store);
    } catch (const data::DbError &e) {
        ui::showError(this, u"学校的数据库无法打开，没有导入任何数据。\n\n"_s + e.fullText(), kCaption);
        return false;
    }
    for (int c = 0; c < int(m_sheet.rows.front().cells.size()); ++c)
        m_mapping.headers << headerText(m_sheet, c);

    // The set whose fields the headers name most often, students when tied.
    int best = 0, bestCount = -1;
    // A count is the number of headers matched to a field, an empty string meaning no match. The
    // strict > keeps the earlier target on a tie: counts 3, 5, 5 choose the second.
    for (int i = 0; i < int(sheetimport::sheetTargets().size()); ++i) {
        const QStringList matched = sheetimport::matchHeaders(sheetimport::sheetTargets()[size_t(i)], m_mapping.headers);
        const int count = int(matched.size() - matched.count(QString()));
        if (count > bestCount)
            best = i, bestCount = count;
    }
    // Going idle by hand before chooseTarget keeps the guard from running once more after recheck
    // has already set the buttons.
    idle.dismiss();
    setBusy(false);
    m_targets->setCurrentIndex(best);
    chooseTarget(best);
    return true;
}

// index follows sheetTargets() order, the order the box was filled in. The automatic header match
// replaces any mapping edited for the previous target.
void SheetImportFrm::chooseTarget(int index)
{
    m_mapping.target = &sheetimport::sheetTargets()[size_t(index)];
    m_mapping.columns = sheetimport::matchHeaders(target(), m_mapping.headers);
    fillMapping();
    recheck();
}

// Each row gets a fresh combo box, and setCellWidget replaces the one left from the previous
// target. Item data holds the field's column name, empty for 不导入, so findData finds the mapped
// field and an unmapped column falls to index 0.
void SheetImportFrm::fillMapping()
{
    m_mappingGrid->setRowCount(int(m_mapping.headers.size()));
    for (int r = 0; r < m_mapping.headers.size(); ++r) {
        m_mappingGrid->setItem(r, 0, item(m_mapping.headers[r]));
        auto *box = new QComboBox(m_mappingGrid);
        box->setObjectName(u"MapBox%1"_s.arg(r + 1));
        box->setAccessibleName(u"“%1”列导入到的字段"_s.arg(m_mapping.headers[r]));
        box->addItem(u"（不导入）"_s, QString());
        for (const auto &f : target().fields)
            box->addItem(f.required ? f.caption() + u" *"_s : f.caption(), f.column);
        box->setCurrentIndex(qMax(0, box->findData(m_mapping.columns[r])));
        connect(box, &QComboBox::activated, this, [this, r] { mappingChanged(r); });
        m_mappingGrid->setCellWidget(r, 1, box);
    }
}

// If column 2 fed a field and column 5 now picks it, column 2's box returns to 不导入 and its mapping
// is cleared. Picking 不导入 clears no other column.
void SheetImportFrm::mappingChanged(int sheetColumn)
{
    auto *box = qobject_cast<QComboBox *>(m_mappingGrid->cellWidget(sheetColumn, 1));
    const QString column = box->currentData().toString();
    // A field is filled from one column: the column that had it lets it go.
    for (int r = 0; r < m_mapping.columns.size(); ++r) {
        if (r != sheetColumn && !column.isEmpty() && m_mapping.columns[r] == column) {
            m_mapping.columns[r].clear();
            qobject_cast<QComboBox *>(m_mappingGrid->cellWidget(r, 1))->setCurrentIndex(0);
        }
    }
    m_mapping.columns[sheetColumn] = column;
    recheck();
}

// m_checked is emptied first, so a mapping that lacks required fields leaves Start and Save
// disabled. A cancelled check also ends with m_checked empty; the counts line tells that apart
// from a sheet with no data rows by rows > 0, and reports it as 检查已取消.
void SheetImportFrm::recheck()
{
    m_checked = {};
    const QStringList missing = sheetimport::missingFields(m_mapping);
    if (!missing.isEmpty()) {
        showPreview();
        showRejections();
        m_counts->setText(u"表中没有对应到“%1”的列，无法导入：请在“列的对应”中为它们选择表格中的列。"_s.arg(missing.join(u"”、“"_s)));
        setBusy(false);
        return;
    }
    setBusy(true);
    try {
        m_checked = sheetimport::checkRows(m_sheet, m_mapping, m_classes, [this](qint64 done, qint64 total) {
            return keepGoing(done, total, u"正在检查：%1 / %2 行"_s);
        });
    } catch (const sheets::ReadCancelled &) {
        m_checked = {};
    }
    m_progress->setValue(0);
    showPreview();
    showRejections();
    // The header row is not counted, so a sheet of 101 rows reports 100.
    const qint64 rows = qint64(m_sheet.rows.size()) - 1;
    QString counts = u"表中共 %1 行：合格 %2 行，不合格 %3 行。"_s.arg(rows).arg(m_checked.good.size()).arg(m_checked.rejectedRows);
    if (!m_checked.newClasses.empty())
        counts += u"导入时将在班级登记中增加 %1 个班级。"_s.arg(m_checked.newClasses.size());
    if (m_checked.good.empty() && m_checked.rejectedRows == 0 && rows > 0)
        counts = u"检查已取消。"_s;
    m_counts->setText(counts);
    setBusy(false);
}

// The first kPreviewRows data rows go through a RowChecker of their own, apart from m_checked, so
// the preview follows the mapping even while required fields are missing. A fault names a sheet
// column by its header, or by the field's caption when no column feeds that field, and that name
// is how the cell to colour is found. The row headers show each row's number in the sheet.
void SheetImportFrm::showPreview()
{
    m_preview->clear();
    if (!m_mapping.target)
        return;
    QStringList headers;
    for (const auto &f : target().fields)
        headers << f.caption();
    m_preview->setColumnCount(int(headers.size()));
    m_preview->setHorizontalHeaderLabels(headers);
    // A target is set only after load has seen at least two rows, so size() - 1 cannot wrap below
    // zero.
    const int rows = int(qMin<size_t>(kPreviewRows, m_sheet.rows.size() - 1));
    m_preview->setRowCount(rows);
    QStringList numbers;
    const sheetimport::RowChecker checker(m_mapping, m_classes);
    for (int r = 0; r < rows; ++r) {
        const auto &row = m_sheet.rows[size_t(r) + 1];
        numbers << QString::number(row.number);
        std::vector<Rejection> faults;
        const std::vector<QString> values = checker.check(row, &faults);
        for (int c = 0; c < int(values.size()); ++c) {
            auto *cell = item(values[size_t(c)]);
            const int sheetColumn = int(m_mapping.columns.indexOf(target().fields[size_t(c)].column));
            const QString header = sheetColumn >= 0 ? m_mapping.headers[sheetColumn] : target().fields[size_t(c)].caption();
            for (const auto &f : faults)
                if (f.column == header) {
                    cell->setBackground(QColor(255, 200, 200));
                    cell->setToolTip(f.reason);
                }
            m_preview->setItem(r, c, cell);
        }
    }
    m_preview->setVerticalHeaderLabels(numbers);
    m_preview->resizeColumnsToContents();
}

// At most kListedRejections rows are listed, and the tooltip tells when there are more.
void SheetImportFrm::showRejections()
{
    const int shown = int(qMin<size_t>(kListedRejections, m_checked.rejections.size()));
    m_rejections->setRowCount(shown);
    for (int i = 0; i < shown; ++i) {
        const Rejection &r = m_checked.rejections[size_t(i)];
        m_rejections->setItem(i, 0, item(QString::number(r.row)));
        m_rejections->setItem(i, 1, item(r.column));
        auto *reason = item(r.reason);
        reason->setToolTip(r.reason);
        m_rejections->setItem(i, 2, reason);
    }
    m_rejections->setToolTip(size_t(shown) < m_checked.rejections.size()
                                 ? u"只列出前 %1 条；“保存不合格的行”保存全部。"_s.arg(shown)
                                 : QString());
}

// The suggestion sits beside the source with -不合格.xlsx added to its base name, so a.xls suggests
// a-不合格.xlsx in the same folder.
void SheetImportFrm::Button1Click()
{
    const QFileInfo source(m_path);
    const QString suggested = source.absolutePath() + u'/' + source.completeBaseName() + u"-不合格.xlsx"_s;
    const QString path = ui::askSaveFileName(this, u"保存不合格的行"_s, suggested, u"电子表格 (*.xlsx)"_s);
    if (path.isEmpty())
        return;
    try {
        sheetimport::saveRejected(path, m_sheet, m_checked.rejections);
    } catch (const sheets::SheetError &e) {
        ui::showError(this, e.message(), kCaption);
        return;
    }
    ui::inform(this, u"%1 个不合格的行已保存到“%2”。"_s.arg(m_checked.rejectedRows).arg(path), kCaption);
}

// Without good rows or an open store, nothing happens. When some rows were rejected the user must
// confirm first, and No leaves the store untouched. A cancel or a store error during writeRows is
// reported as no change to the school's data.
void SheetImportFrm::Button2Click()
{
    if (m_checked.good.empty() || !m_store)
        return;
    if (m_checked.rejectedRows > 0 &&
        !ui::confirm(this,
                     u"表中有 %1 行不合格，它们不会导入。\n\n选“是”只导入合格的 %2 行（一次写入：全部写入或全部不写）；"
                     "选“否”什么也不导入，可以先保存不合格的行，改好表格后再导入。"_s
                         .arg(m_checked.rejectedRows)
                         .arg(m_checked.good.size()),
                     kCaption)) {
        m_counts->setText(u"没有导入任何行，学校的数据没有改动。"_s);
        return;
    }
    setBusy(true);
    sheetimport::WriteResult result;
    try {
        result = sheetimport::writeRows(*m_store, target(), m_checked, [this](qint64 done, qint64 total) {
            return keepGoing(done, total, u"数据正在导入中，请稍后......已处理 %1 / %2 行"_s);
        });
    } catch (const data::AppendCancelled &) {
        setBusy(false);
        m_counts->setText(u"导入已取消，学校的数据没有任何改动。"_s);
        ui::inform(this, u"导入已取消，学校的数据没有任何改动。"_s, kCaption);
        return;
    } catch (const data::DbError &e) {
        setBusy(false);
        m_counts->setText(u"数据导入失败！"_s);
        ui::showError(this, u"数据导入失败，学校的数据没有任何改动。\n\n"_s + e.fullText(), kCaption);
        return;
    }
    setBusy(false);
    m_progress->setValue(100);
    QString told = u"数据导入成功！导入“%1” %2 行；学校中已有而跳过 %3 行"_s.arg(target().caption).arg(result.added).arg(result.skipped);
    if (result.classesAdded > 0)
        told += u"；班级登记中增加了 %1 个班级"_s.arg(result.classesAdded);
    if (m_checked.rejectedRows > 0)
        told += u"；不合格而未导入 %1 行"_s.arg(m_checked.rejectedRows);
    told += u"。"_s;
    m_counts->setText(told);
    ui::inform(this, told, kCaption);
    // The import may have added classes, and reading the register again makes the next check count
    // them as registered.
    try {
        m_classes = sheetimport::registeredClasses(*m_store);
    } catch (const data::DbError &) {
        // The list is only read again for the next check; the import stands.
    }
}

// This only raises the flag; the running loop sees it at its next keepGoing call.
void SheetImportFrm::Button3Click() { m_cancelled = true; }

void SheetImportFrm::Button4Click() { reject(); }

// While busy, Escape or closing the window acts as Cancel, so the dialog does not go away in the
// middle of a read, check or write.
void SheetImportFrm::reject()
{
    if (m_busy) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}

} // namespace importer
