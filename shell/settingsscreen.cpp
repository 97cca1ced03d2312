#include "shell/settingsscreen.h"

#include "screens/messages.h"
#include "screens/screendialog.h"
#include "shell/settingsautostart.h"
#include "shell/settingsregistry.h"
#include "shell/systemsettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kSection = QStringLiteral("SYSTEMSET");

class SettingsScreen : public ui::ScreenDialog {
public:
    SettingsScreen(QWidget *parent)
        : ui::ScreenDialog({.className = QStringLiteral("TXtszFrm"), .caption = QStringLiteral("系统设置"), .clientSize = QSize(388, 164)}, parent)
    {
        auto *system = new QGroupBox(QStringLiteral("系统选项"), this);
        system->setObjectName(QStringLiteral("GroupBox1"));
        auto *security = new QGroupBox(QStringLiteral("安全选项"), this);
        security->setObjectName(QStringLiteral("GroupBox2"));
        auto *systemLayout = new QVBoxLayout(system);
        auto *securityLayout = new QVBoxLayout(security);
        const char *captions[] = {"开机时启动软件", "嵌入IE工具栏", "数据库加密", "数据库压缩备份", "数据库自动修复"};
        for (int i = 0; i < 5; ++i) {
            auto *box = new QCheckBox(QString::fromUtf8(captions[i]), i < 2 ? system : security);
            box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
            // Ticked exactly when the stored value is "2"; "wrong" and anything else leave it unticked.
            box->setChecked(readSystemSetting(kSection, key(i)) == QLatin1String("2"));
            (i < 2 ? systemLayout : securityLayout)->addWidget(box);
            m_boxes[i] = box;
        }
        systemLayout->addStretch();

        auto *apply = new QPushButton(QStringLiteral("应 用"), this);
        apply->setObjectName(QStringLiteral("Button1"));
        auto *quit = new QPushButton(QStringLiteral("退 出"), this);
        quit->setObjectName(QStringLiteral("Button2"));
        auto *groups = new QHBoxLayout;
        groups->addWidget(system);
        groups->addWidget(security);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(apply);
        buttons->addSpacing(30);
        buttons->addWidget(quit);
        buttons->addStretch();
        auto *main = new QVBoxLayout(this);
        main->addLayout(groups);
        main->addLayout(buttons);

        connect(apply, &QPushButton::clicked, this, [this] { applySettings(); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

private:
    static QString key(int i) { return QStringLiteral("SYSTEM%1").arg(i + 1); }
    static QString flag(bool on) { return on ? QStringLiteral("2") : QStringLiteral("1"); }

    void applySettings()
    {
        QStringList failed;
        if (!writeAutostartEntry(m_boxes[0]->isChecked(), QCoreApplication::applicationFilePath()))
            failed << autostartEntryPath();
        if (!writeToolbarButton(m_boxes[1]->isChecked()))
            failed << registryStorePath();
        for (int i = 0; i < 5; ++i)
            if (!writeSystemSetting(kSection, key(i), flag(m_boxes[i]->isChecked())) && !failed.contains(QStringLiteral("SystemSet.ini")))
                failed << QStringLiteral("SystemSet.ini");
        if (!failed.isEmpty())
            ui::showError(this, QStringLiteral("设置未能全部保存，无法写入：\n%1").arg(failed.join(QLatin1Char('\n'))));
        close();
    }

    QCheckBox *m_boxes[5];
};

} // namespace

QDialog *createSettingsScreen(const ui::ScreenContext &, QWidget *parent) { return new SettingsScreen(parent); }

} // namespace shell
