#pragma once
// The importer's window for a spreadsheet source: which record set the rows
// go to, which column fills which field (matched from the headers, changeable
// here), a preview of the first rows as they will be stored, the rows that
// fail the checks with their reasons, and the import itself with its
// progress, counts and "取消". Nothing is written before "开始导入".
#include "tools/sheetimport/rowchecks.h"
#include "tools/sheetimport/sheetwrite.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace data {
class Database;
}

namespace importer {

// Opens the live store (asking for a server's password if need be); throws data::DbError.
using StoreOpener = std::function<std::unique_ptr<data::Database>()>;

class SheetImportFrm : public QDialog {
    Q_OBJECT
public:
    SheetImportFrm(const QString &path, StoreOpener openStore, QWidget *parent = nullptr);
    ~SheetImportFrm() override;

    // Reads the sheet and the class register and shows the first check;
    // false (after telling the operator why) when either cannot be read or
    // the operator cancelled the reading.
    bool load();

    void Button1Click(); // "保存不合格的行..."
    void Button2Click(); // "开始导入"
    void Button3Click(); // "取消": stops the reading, check or import under way
    void Button4Click(); // "关闭"

    // Every way of closing passes here; while work is under way it cancels it instead.
    void reject() override;

    // The most rejections the list shows; the saved sheet holds them all.
    static constexpr int kListedRejections = 1000;
    static constexpr int kPreviewRows = 20;

private:
    void chooseTarget(int index);
    void mappingChanged(int sheetColumn);
    void fillMapping();
    void recheck();
    void showPreview();
    void showRejections();
    void setBusy(bool busy);
    // Lets the window repaint and "取消" be pressed; false once it was.
    // counting (with %1 done and %2 of all) goes to the count line.
    bool keepGoing(qint64 done, qint64 total, const QString &counting = {});
    const sheetimport::SheetTarget &target() const;

    QString m_path;
    StoreOpener m_openStore;
    std::unique_ptr<data::Database> m_store;
    sheets::Sheet m_sheet;
    QSet<QString> m_classes;
    sheetimport::Mapping m_mapping;
    sheetimport::CheckedRows m_checked;
    bool m_busy = false;
    bool m_cancelled = false;

    QLineEdit *m_pathBox = nullptr;
    QComboBox *m_targets = nullptr;
    QCheckBox *m_createClasses = nullptr;
    QTableWidget *m_mappingGrid = nullptr;
    QTableWidget *m_preview = nullptr;
    QTableWidget *m_rejections = nullptr;
    QLabel *m_counts = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace importer
