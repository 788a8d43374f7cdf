#pragma once
#include <QDialog>
#include <memory>

class AppContext;
class QLabel;
namespace Ui {
class TfrmInfo;
}

// The about window: logo, what the product is and who makes it, links to write to the maker
// or visit the web site.
class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmInfo() override;

    void lblMailClick();
    void lblSitoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintLink(QLabel* link, bool hover);

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmInfo> ui_;
};
