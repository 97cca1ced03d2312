#pragma once
// The import tool's window: choose a database file, tick record sets, and
// append their rows that the live database does not hold yet.
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace importer {

// The task bar title of the import tool.
QString applicationTitle();

class ImportFrm : public QDialog {
    Q_OBJECT
public:
    explicit ImportFrm(QWidget *parent = nullptr);

public slots:
    void Button1Click(); // ......
    void Button2Click(); // 开始导入
    void Button3Click(); // 退出程序
    void reject() override;

private:
    QList<int> tickedSets() const;

    QString m_livePath;
    bool m_running = false; // a run is under way: closing waits for it
    QLineEdit *m_path = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QList<QCheckBox *> m_sets;
};

} // namespace importer
