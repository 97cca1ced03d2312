/*
 * The system settings dialog has five tick boxes for stored options, a choice of where the data is
 * kept, and the office's term list. Each control is filled from the stores when the dialog is
 * built. Nothing is written until the apply button, which checks the store location first, then
 * writes every other setting, collects the files it could not write and the notes to show, reports
 * them and closes. m_stored keeps the location read at opening so the apply step can tell whether
 * it changed.
 */
#include "shell/settingsscreen.h"

#include "data/server/serverstore.h"
#include "data/storelocation.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "shell/settingsautostart.h"
#include "shell/settingsregistry.h"
#include "shell/systemsettings.h"
#include "shell/termlistgroup.h"
#include "screens/termlist.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// The INI section for the five options; key() gives SYSTEM1 to SYSTEM5 within it.
const QString kSection = QStringLiteral("SYSTEMSET");

class SettingsScreen : public ui::ScreenDialog {
public:
    SettingsScreen(QWidget *parent)
        : ui::ScreenDialog({.className = QStringLiteral("TXtszFrm"), .caption = QStringLiteral("系统设置"), .clientSize = QSize(460, 520)}, parent)
    {
        auto *system = new QGroupBox(QStringLiteral("系统选项"), this);
        system->setObjectName(QStringLiteral("GroupBox1"));
        auto *security = new QGroupBox(QStringLiteral("安全选项"), this);
        security->setObjectName(QStringLiteral("GroupBox2"));
        auto *systemLayout = new QVBoxLayout(system);
        auto *securityLayout = new QVBoxLayout(security);
        const char *captions[] = {"开机时启动软件", "嵌入IE工具栏", "数据库加密", "数据库压缩备份", "数据库自动修复"};
        // Boxes 0 and 1 go to the system group and 2 to 4 to the security group. Index i is kept
        // in m_boxes[i] and stored under SYSTEM(i+1), so the order of the captions fixes which key
        // each option uses.
        for (int i = 0; i < 5; ++i) {
            auto *box = new QCheckBox(QString::fromUtf8(captions[i]), i < 2 ? system : security);
            box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
            // Ticked exactly when the stored value is "2"; "wrong" and anything else leave it unticked.
            box->setChecked(readSystemSetting(kSection, key(i)) == QLatin1String("2"));
            (i < 2 ? systemLayout : securityLayout)->addWidget(box);
            m_boxes[i] = box;
        }
        systemLayout->addStretch();
        auto *store = storeGroup();
        // The group fills itself from the office's term list; its contents are read back only when
        // the settings are applied.
        m_terms = new TermListGroup(this);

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
        main->addWidget(store);
        main->addWidget(m_terms, 1);
        main->addLayout(buttons);

        connect(apply, &QPushButton::clicked, this, [this] { applySettings(); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

private:
    // Where the school is kept: this desk's file or a database server. The
    // password never goes into SystemSet.ini; it is asked at login or comes
    // from the desktop's usual means for the server (~/.pgpass).
    QGroupBox *storeGroup()
    {
        auto *group = new QGroupBox(QStringLiteral("数据库位置"), this);
        group->setObjectName(QStringLiteral("GroupBox3"));
        m_file = new QRadioButton(QStringLiteral("本机数据文件"), group);
        m_file->setObjectName(QStringLiteral("RadioButton1"));
        m_server = new QRadioButton(QStringLiteral("数据库服务器"), group);
        m_server->setObjectName(QStringLiteral("RadioButton2"));
        auto *label = new QLabel(QStringLiteral("连接设置："), group);
        label->setObjectName(QStringLiteral("Label1"));
        m_connection = new QLineEdit(group);
        m_connection->setObjectName(QStringLiteral("Edit1"));
        m_connection->setPlaceholderText(QStringLiteral("host=服务器 dbname=数据库"));
        label->setBuddy(m_connection);
        auto *hint = new QLabel(QStringLiteral("密码不保存在设置中：登录时输入，或取自 ~/.pgpass。"), group);
        hint->setObjectName(QStringLiteral("Label2"));
        auto *grid = new QGridLayout(group);
        grid->addWidget(m_file, 0, 0);
        grid->addWidget(m_server, 0, 1);
        grid->addWidget(label, 1, 0);
        grid->addWidget(m_connection, 1, 1);
        grid->addWidget(hint, 2, 0, 1, 2);
        grid->setColumnStretch(1, 1);

        // The location as read now. applyStoreLocation compares the stored result against it, and
        // reuses its connection text when the file store is chosen.
        m_stored = data::storeLocation();
        (m_stored.kind == data::StoreKind::Server ? m_server : m_file)->setChecked(true);
        m_connection->setText(m_stored.connection);
        m_connection->setEnabled(m_server->isChecked());
        // The connection field can be edited only while the server choice is ticked.
        connect(m_server, &QRadioButton::toggled, m_connection, &QWidget::setEnabled);
        return group;
    }

    // Stores the location; false (and nothing written) when it cannot be used.
    bool applyStoreLocation(QStringList &failed, QStringList &notes)
    {
        // Choosing the file store keeps the connection text read at opening, not the edited text,
        // so a server setting survives a switch to the file store.
        const data::StoreLocation chosen{m_server->isChecked() ? data::StoreKind::Server : data::StoreKind::File,
                                         m_server->isChecked() ? m_connection->text().trimmed() : m_stored.connection};
        // Text that isConnectionText rejects stops here. Text that passes but is blank, or empty
        // once withoutPassword removes the password, is caught by the next test.
        if (chosen.kind == data::StoreKind::Server && !data::isConnectionText(chosen.connection)) {
            ui::showError(this, QStringLiteral("连接设置无法识别，请按 host=… port=… dbname=… user=… 的格式填写（不要写密码）。"));
            m_connection->setFocus();
            return false;
        }
        if (chosen.kind == data::StoreKind::Server && data::withoutPassword(chosen.connection).isEmpty()) {
            ui::showError(this, QStringLiteral("选择数据库服务器时，连接设置不能为空！"));
            m_connection->setFocus();
            return false;
        }
        // The text held a password, so the operator is told it is not kept; the location is still
        // stored.
        if (data::withoutPassword(chosen.connection) != chosen.connection)
            notes << QStringLiteral("连接设置中的密码没有保存，登录时请输入数据库密码。");
        // A failed write is listed but still returns true, so the other settings are written and
        // the dialog still closes.
        if (!data::setStoreLocation(chosen)) {
            failed << QStringLiteral("SystemSet.ini");
            return true;
        }
        // The location is read again after writing, so the restart note reflects what the store
        // now holds. For the file store, a change of connection text alone does not count as a
        // change.
        const data::StoreLocation now = data::storeLocation();
        if (now.kind != m_stored.kind || (now.kind == data::StoreKind::Server && now.connection != m_stored.connection))
            notes << QStringLiteral("数据库位置已更改，重新启动本系统后生效。");
        return true;
    }

    // flag gives "2" for ticked and "1" for unticked, matching the "2" test used when the boxes
    // are filled.
    static QString key(int i) { return QStringLiteral("SYSTEM%1").arg(i + 1); }
    static QString flag(bool on) { return on ? QStringLiteral("2") : QStringLiteral("1"); }

    void applySettings()
    {
        QStringList failed;
        QStringList notes;
        // An unusable location ends apply before anything is written, leaving the dialog open for
        // correction.
        if (!applyStoreLocation(failed, notes))
            return;
        if (!writeAutostartEntry(m_boxes[0]->isChecked(), QCoreApplication::applicationFilePath()))
            failed << autostartEntryPath();
        if (!writeToolbarButton(m_boxes[1]->isChecked()))
            failed << registryStorePath();
        // A failure of the term list or of any of the five options is reported under the name
        // SystemSet.ini, added once even when the location write already listed it.
        bool written = ui::saveOfficeTerms(m_terms->terms());
        // Putting "&& written" after the call keeps every later option written after an earlier
        // failure.
        for (int i = 0; i < 5; ++i)
            written = writeSystemSetting(kSection, key(i), flag(m_boxes[i]->isChecked())) && written;
        if (!written && !failed.contains(QStringLiteral("SystemSet.ini")))
            failed << QStringLiteral("SystemSet.ini");
        if (!failed.isEmpty())
            ui::showError(this, QStringLiteral("设置未能全部保存，无法写入：\n%1").arg(failed.join(QLatin1Char('\n'))));
        if (!notes.isEmpty())
            ui::inform(this, notes.join(QLatin1Char('\n')), QStringLiteral("系统设置"));
        // The dialog closes even after errors; any error and the notes are shown before it closes.
        close();
    }

    // Index 0 is the autostart option and index 1 the tool-bar button; applySettings reads them by
    // these positions.
    QCheckBox *m_boxes[5];
    QRadioButton *m_file = nullptr;
    QRadioButton *m_server = nullptr;
    QLineEdit *m_connection = nullptr;
    TermListGroup *m_terms = nullptr;
    data::StoreLocation m_stored;
};

} // namespace

// The context is not used; the dialog reads and writes its stores directly.
QDialog *createSettingsScreen(const ui::ScreenContext &, QWidget *parent) { return new SettingsScreen(parent); }

} // namespace shell
