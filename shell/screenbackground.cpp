/*
 * Lets the operator choose the main window's background picture. The combo box lists the built-in
 * pictures plus one custom entry. Activating an entry shows its picture at once through pick, and
 * the custom entry first asks for a file, kept in a static for the rest of the run. Apply writes
 * the entry's text and its file path to the settings. m_picked records which entry the edit text
 * still matches; typing over the text clears it, and Apply then writes only an empty path.
 * forgetCustomPicture clears the remembered custom file.
 */
#include "shell/screenbackground.h"

#include "data/paths.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "shell/background.h"
#include "shell/systemsettings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

struct Picture {
    const char *entry;
    const char *file; // relative to the shared files; none for the operator's own
};

constexpr Picture kPictures[] = {
    {"默认图片", "jpg/moren.jpg"},     {"系统图片一", "jpg/screen1.jpg"}, {"系统图片二", "jpg/screen2.jpg"},
    {"系统图片三", "jpg/screen3.jpg"}, {"系统图片四", "jpg/screen4.jpg"}, {"自定义图片", nullptr},
};
// kCustom must be the index of the entry with no file; fileOf uses it to return the remembered
// custom path instead.
constexpr int kCustom = 5;

QString &customPicture()
{
    static QString path;
    return path;
}

class BackgroundScreen : public ui::ScreenDialog {
public:
    explicit BackgroundScreen(QWidget *parent)
        : ui::ScreenDialog({.className = QStringLiteral("TSetScreenFrm"), .caption = QStringLiteral("软件背景设置"), .clientSize = QSize(420, 99)}, parent)
    {
        auto *label = new QLabel(QStringLiteral("软件背景图片选择："), this);
        label->setObjectName(QStringLiteral("Label1"));
        m_box = new QComboBox(this);
        m_box->setObjectName(QStringLiteral("ComboBox1"));
        m_box->setEditable(true);
        // NoInsert keeps typed text from becoming a new entry, so the indexes always match
        // kPictures.
        m_box->setInsertPolicy(QComboBox::NoInsert);
        for (const Picture &p : kPictures)
            m_box->addItem(QString::fromUtf8(p.entry));
        m_box->setCurrentIndex(-1);
        // No picture chosen yet: the box stays empty rather than showing the settings' "absent" marker.
        const QString chosen = readSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("TPXZ"));
        m_box->setEditText(chosen == absentSetting() ? QString() : chosen);
        label->setBuddy(m_box);

        auto *apply = new QPushButton(QStringLiteral("应 用"), this);
        apply->setObjectName(QStringLiteral("Button1"));
        auto *quit = new QPushButton(QStringLiteral("退 出"), this);
        quit->setObjectName(QStringLiteral("Button2"));

        auto *row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(m_box, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(apply);
        buttons->addSpacing(30);
        buttons->addWidget(quit);
        buttons->addStretch();
        auto *main = new QVBoxLayout(this);
        main->setContentsMargins(16, 12, 16, 10);
        main->addLayout(row);
        main->addLayout(buttons);

        connect(m_box, &QComboBox::activated, this, [this](int index) { pick(index); });
        // Typing over the text leaves no entry selected.
        connect(m_box, &QComboBox::editTextChanged, this, [this](const QString &text) {
            // Activating an entry sets m_picked to that entry, whose own text then matches, so the
            // pick survives; only different typed text clears it.
            if (m_picked >= 0 && text != m_box->itemText(m_picked))
                m_picked = -1;
        });
        connect(apply, &QPushButton::clicked, this, [this] { applyChoice(); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

private:
    static QString fileOf(int index)
    {
        if (index == kCustom)
            return customPicture();
        // The relative file name is appended directly to the text of sharedFilesDir.
        return data::sharedFilesDir() + QString::fromUtf8(kPictures[index].file);
    }

    void pick(int index)
    {
        m_picked = index;
        QString path = fileOf(index);
        if (index == kCustom) {
            // The dialog opens on the picture confirmed last in this run.
            const QString chosen = ui::askOpenFileName(this, QStringLiteral("打开"), customPicture(),
                                                       QStringLiteral("图片文件 (*.jpg *.jpeg *.bmp *.png *.gif);;所有文件 (*)"));
            // Cancelling keeps the previous custom path and shows nothing, but the custom entry
            // stays picked.
            if (chosen.isEmpty())
                return;
            customPicture() = path = chosen;
        }
        // The picture is shown at once; the settings change only when Apply is pressed.
        if (!showBackgroundPicture(path))
            ui::showError(this, QStringLiteral("无法载入图片：%1").arg(path));
    }

    void applyChoice()
    {
        QString path;
        // With no entry picked, TPXZ is left as it was and JPEGFILEPATH is written empty.
        if (m_picked >= 0) {
            writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("TPXZ"), m_box->currentText());
            path = fileOf(m_picked);
        }
        // Only a failure of the path write is reported to the operator.
        if (!writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("JPEGFILEPATH"), path))
            ui::showError(this, QStringLiteral("无法写入设置文件：%1").arg(data::settingsIniPath()));
    }

    QComboBox *m_box;
    int m_picked = -1;
};

} // namespace

QDialog *createBackgroundScreen(const ui::ScreenContext &, QWidget *parent) { return new BackgroundScreen(parent); }

void forgetCustomPicture() { customPicture().clear(); }

} // namespace shell
