#include "tools/importer/importfrm.h"

#include "data/paths.h"
#include "data/transfer.h"
#include "screens/fade.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace importer {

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

QString applicationTitle() { return QStringLiteral("数据导入"); }

ImportFrm::ImportFrm(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ImportFrm"));
    setWindowTitle(QStringLiteral("数据导入"));
    setFont(windowFont());
    // Outer size 508 x 310 with the usual frame and caption bar.
    setFixedSize(500, 276);

    auto *label1 = new QLabel(QStringLiteral("源数据路径："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("Edit1"));
    label1->setBuddy(m_path);
    auto *button1 = new QPushButton(QStringLiteral("......"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setAccessibleName(QStringLiteral("选择源数据路径"));

    auto *label2 = new QLabel(QStringLiteral("进度条："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    label2->setBuddy(m_progress);

    auto *group = new QGroupBox(QStringLiteral("请选择需要导入的数据"), this);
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

    auto *button2 = new QPushButton(QStringLiteral("开始导入"), this);
    button2->setObjectName(QStringLiteral("Button2"));
    auto *button3 = new QPushButton(QStringLiteral("退出程序"), this);
    button3->setObjectName(QStringLiteral("Button3"));

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(label1);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(button1);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(label2);
    progressRow->addWidget(m_progress, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(button2);
    buttons->addWidget(button3);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 12);
    page->addLayout(pathRow);
    page->addLayout(progressRow);
    page->addWidget(group, 1);
    page->addLayout(buttons);

    connect(button1, &QPushButton::clicked, this, &ImportFrm::Button1Click);
    connect(button2, &QPushButton::clicked, this, &ImportFrm::Button2Click);
    connect(button3, &QPushButton::clicked, this, &ImportFrm::Button3Click);

    // FormCreate: the destination is the live database of the tool's own program directory.
    m_livePath = data::liveDatabasePath();
    m_status->clear();
}

QList<int> ImportFrm::tickedSets() const
{
    QList<int> numbers;
    for (int i = 0; i < m_sets.size(); ++i)
        if (m_sets[i]->isChecked())
            numbers << i + 1;
    return numbers;
}

void ImportFrm::Button1Click()
{
    // The chosen file is only read, when the import runs.
    const QString path = ui::askOpenFileName(this, QStringLiteral("打开"), QString(), QStringLiteral("*.mdb (*.mdb)"));
    if (!path.isEmpty())
        m_path->setText(path);
}

void ImportFrm::Button2Click()
{
    // The run reads the file named in the path box as it stands, typed or chosen.
    const QString path = m_path->text();
    if (path.isEmpty()) {
        ui::inform(this, QStringLiteral("导入路径不能为空！"), kCaption);
        return;
    }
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
        data::transfer::importFromFile(path, m_livePath, tickedSets(), hooks);
    } catch (const data::TransferError &e) {
        m_status->setText(QStringLiteral("数据导入失败！"));
        const QString what = e.set() ? QStringLiteral("数据导入失败：“%1”未能导入，数据库未作任何更改。").arg(e.set()->caption)
                                     : QStringLiteral("数据导入失败，数据库未作任何更改。");
        ui::showError(this, what + QStringLiteral("\n\n") + e.fullText(), kCaption);
        return;
    } catch (const data::DbError &e) {
        m_status->setText(QStringLiteral("数据导入失败！"));
        ui::showError(this, QStringLiteral("数据导入失败，数据库未作任何更改。\n\n") + e.fullText(), kCaption);
        return;
    }
    m_status->setText(QStringLiteral("数据导入成功！"));
    ui::inform(this, QStringLiteral("数据导入成功！"), kCaption);
}

void ImportFrm::Button3Click() { close(); }

// Every way of closing passes here (the close box too): fade out, then close.
void ImportFrm::reject()
{
    if (m_running)
        return;
    ui::fadeOut(this, [this] { QDialog::reject(); });
}

} // namespace importer
