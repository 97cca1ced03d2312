#include "tools/exporter/exportfrm.h"

#include "data/paths.h"
#include "data/transfer.h"
#include "screens/fade.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace exporter {

namespace {

const QString kCaption = QStringLiteral("提示");

QFont windowFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPointSize(9);
    return f;
}

// Lets the progress bar and the status line repaint during a run without
// taking the operator's clicks.
void repaintNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

QString applicationTitle() { return QStringLiteral(" 数据导出"); }

ExportFrm::ExportFrm(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ExportFrm"));
    setWindowTitle(QStringLiteral("数据导出"));
    setFont(windowFont());
    // Outer size 508 x 310 with the usual frame and caption bar.
    setFixedSize(500, 276);

    auto *label1 = new QLabel(QStringLiteral("请选择导出路径："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("Edit1"));
    label1->setBuddy(m_path);
    auto *button3 = new QPushButton(QStringLiteral("......"), this);
    button3->setObjectName(QStringLiteral("Button3"));
    button3->setAccessibleName(QStringLiteral("选择导出路径"));

    auto *label2 = new QLabel(QStringLiteral("进度："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    label2->setBuddy(m_progress);

    auto *group = new QGroupBox(QStringLiteral("请选择需要导出的数据"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(group);
    for (const auto &set : data::transfer::sets()) {
        auto *box = new QCheckBox(set.caption, group);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(set.number));
        grid->addWidget(box, (set.number - 1) / 3, (set.number - 1) % 3);
        m_sets << box;
    }

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label3"));

    auto *button1 = new QPushButton(QStringLiteral("开 始"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    auto *button2 = new QPushButton(QStringLiteral("退 出"), this);
    button2->setObjectName(QStringLiteral("Button2"));

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(label1);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(button3);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(label2);
    progressRow->addWidget(m_progress, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(button1);
    buttons->addWidget(button2);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 12);
    page->addLayout(pathRow);
    page->addLayout(progressRow);
    page->addWidget(group, 1);
    page->addLayout(buttons);

    connect(button1, &QPushButton::clicked, this, &ExportFrm::Button1Click);
    connect(button2, &QPushButton::clicked, this, &ExportFrm::Button2Click);
    connect(button3, &QPushButton::clicked, this, &ExportFrm::Button3Click);

    // FormCreate: the source is the live database of the tool's own program directory.
    m_status->clear();
    m_livePath = data::liveDatabasePath();
}

QList<int> ExportFrm::tickedSets() const
{
    QList<int> numbers;
    for (int i = 0; i < m_sets.size(); ++i)
        if (m_sets[i]->isChecked())
            numbers << i + 1;
    return numbers;
}

void ExportFrm::Button3Click()
{
    const QString path = ui::askSaveFileName(this, QStringLiteral("另存为"), QStringLiteral("Kolvane.mdb"), QStringLiteral("*.mdb (*.mdb)"));
    if (path.isEmpty())
        return;
    try {
        data::transfer::checkExportDestination(path);
    } catch (const data::DbError &e) {
        ui::showError(this, e.fullText(), kCaption);
        return;
    }
    m_path->setText(path);
    m_freshPath = path;
    // A broken template is told now rather than at the start of the export.
    try {
        data::transfer::checkTemplate();
    } catch (const data::DbError &e) {
        ui::showError(this, e.fullText(), kCaption);
    }
}

void ExportFrm::Button1Click()
{
    // The run follows the path box as it stands, typed or chosen.
    const QString path = m_path->text();
    if (path.isEmpty()) {
        ui::inform(this, QStringLiteral("导出路径不能为空！"), kCaption);
        return;
    }
    try {
        data::transfer::checkExportDestination(path);
    } catch (const data::DbError &e) {
        ui::showError(this, e.fullText(), kCaption);
        return;
    }
    // A path chosen through "......" gets a fresh copy of the template, and so
    // does a typed path where no file is yet; an existing file that an earlier
    // export filled is added to.
    const bool fresh = (!m_freshPath.isEmpty() && data::transfer::sameFile(path, m_freshPath)) || !QFileInfo::exists(path);

    m_status->clear();
    m_progress->setValue(0);
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    data::transfer::Hooks hooks;
    hooks.setStarted = [this](const data::TransferSet &set) {
        if (set.number == 3) {
            m_status->setText(QStringLiteral("数据正在导入中，请稍后......"));
            repaintNow();
        }
    };
    hooks.progress = [this](int percent) {
        m_progress->setValue(percent);
        repaintNow();
    };
    try {
        data::transfer::exportToFile(m_livePath, path, fresh, tickedSets(), hooks);
    } catch (const data::TransferError &e) {
        m_status->setText(QStringLiteral("数据导出失败！"));
        const QString what = e.set() ? QStringLiteral("数据导出失败：“%1”未能导出，导出文件未作任何更改。").arg(e.set()->caption)
                                     : QStringLiteral("数据导出失败，导出文件未作任何更改。");
        ui::showError(this, what + QStringLiteral("\n\n") + e.fullText(), kCaption);
        return;
    } catch (const data::DbError &e) {
        m_status->setText(QStringLiteral("数据导出失败！"));
        ui::showError(this, QStringLiteral("数据导出失败，导出文件未作任何更改。\n\n") + e.fullText(), kCaption);
        return;
    }
    if (fresh)
        m_freshPath.clear();
    m_status->setText(QStringLiteral("数据导出成功！"));
    ui::inform(this, QStringLiteral("数据导出成功！"), kCaption);
}

void ExportFrm::Button2Click() { close(); }

// Every way of closing passes here (the close box too): fade out, then close.
void ExportFrm::reject()
{
    if (m_running)
        return;
    ui::fadeOut(this, [this] { QDialog::reject(); });
}

} // namespace exporter
