#pragma once
// The fiscal-code and VAT-number checks share one small dialog: two lines of instructions, an
// input and a button that runs the check. Each is made for one check, owned by its caller.
#include <QDialog>
#include <memory>
#include <string>

class AppContext;
class QLineEdit;
class QPushButton;
namespace Ui {
class CodeCheckDialog;
}

class CodeCheckDialog : public QDialog {
    Q_OBJECT
public:
    ~CodeCheckDialog() override;

    void setCode(const QString& code);
    void setCaption(const QString& caption, const QString& line1, const QString& line2);

protected:
    // length: the characters a code has; button: the check button's name.
    CodeCheckDialog(AppContext& ctx, QWidget* owner, int length, const char* button);
    // The check button, pressed or reached by Enter with exactly `length` characters.
    virtual void check() = 0;

    QLineEdit* input() const;
    QPushButton* button() const;
    int length() const { return length_; }
    // The input's text for the core checks: a character outside ASCII becomes a byte that
    // no check accepts, so "È" or "Ł" never passes for a letter of the code.
    std::string codeBytes() const;

    AppContext& ctx_;

private:
    std::unique_ptr<Ui::CodeCheckDialog> ui_;
    int length_;
};
