#pragma once
#include "widgets/AppWindows.h"

#include <QDialog>
#include <memory>

class AppContext;
namespace Ui {
class TfrmHelpForm;
}

// The help window. It has no topic of its own: every caller gives a title and a text
// (paragraphs separated by an empty line) and it is shown modally.
class TfrmHelpForm : public QDialog, public HelpViewer {
    Q_OBJECT
public:
    static constexpr const char* kGuideFile = "Guida.pdf";

    explicit TfrmHelpForm(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmHelpForm() override;

    void showTopic(const QString& title, const QString& text) override;
    QString title() const;
    QString topic() const;

    void lblPDFClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintLink(const QColor& colour);

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmHelpForm> ui_;
};
