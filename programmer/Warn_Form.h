#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;

// The regulatory warning shown at every start.
class Warn_Form : public QDialog {
public:
    // closeProgram is what Close does: the main window's unloading, which asks the
    // quit question. random draws from 0 (included) to 1 (excluded); the real one
    // is seeded from the clock.
    explicit Warn_Form(std::function<void()> closeProgram, std::function<double()> random = {},
                       QWidget* parent = nullptr);

    static QString WarningText();

    QFrame* Panel3D1;
    QPlainTextEdit* Warning_Box;
    QPushButton* AcceptButon;
    QPushButton* CloseButon;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void AcceptButon_Click();
    void CloseButon_Click();

    QHBoxLayout* buttonRow_;
    std::function<void()> closeProgram_;
    std::function<double()> random_;
    bool unloading_ = false;
};
