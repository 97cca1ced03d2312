#pragma once
// The first start without a school: the operator creates an empty school with
// an administrator of their own, a sample school to look around in, or names
// a school on a database server. Accepted once a school is there to log in to.
#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace shell {

// True when the program has no school to open: the school is kept in the file
// (the default) and there is none yet.
bool needsFirstStart();

class FirstStartDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstStartDialog(QWidget *parent = nullptr);

private:
    void updateBoxes();
    void proceed();
    bool createSchool();
    bool useServer();

    QRadioButton *m_empty;
    QRadioButton *m_sample;
    QRadioButton *m_server;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_again;
    QLineEdit *m_connection;
};

} // namespace shell
