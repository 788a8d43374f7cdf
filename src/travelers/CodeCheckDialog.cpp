/*
 * Sets up a fixed-size grey dialog for typing a code of a given length. The check button is
 * enabled only once the text reaches length_, and Enter clicks it only at exactly length_. A click
 * runs check() through ctx_.runCommand. setCode and setCaption fill the dialog, and codeBytes
 * returns the typed text as one byte per character.
 */
#include "travelers/CodeCheckDialog.h"

#include "platform/AppContext.h"
#include "ui_CodeCheckDialog.h"
#include "widgets/Colours.h"
#include "widgets/FieldBehaviour.h"

#include <QLayout>

CodeCheckDialog::CodeCheckDialog(AppContext& ctx, QWidget* owner, int length, const char* button)
    : QDialog(owner), ctx_(ctx), ui_(std::make_unique<Ui::CodeCheckDialog>()), length_(length) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    ui_->cmdControlla->setObjectName(QLatin1String(button));
    QFont code(QStringLiteral("Courier New"));
    code.setPixelSize(24);
    code.setBold(true);
    ui_->txtCodice->setFont(code);
    ui_->txtCodice->setMaxLength(length);
    fields::highlightOnFocus(ui_->txtCodice, colours::kWhite);
    connect(ui_->txtCodice, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui_->cmdControlla->setEnabled(text.size() >= length_); });
    fields::onEnter(ui_->txtCodice, [this] {
        // Exact length only, so Enter does not submit a longer code set by setCode.
        if (ui_->txtCodice->text().size() == length_)
            ui_->cmdControlla->click();
    });
    connect(ui_->cmdControlla, &QPushButton::clicked, this,
            [this] { ctx_.runCommand([this] { check(); }); });
}

CodeCheckDialog::~CodeCheckDialog() = default;

void CodeCheckDialog::setCode(const QString& code) {
    // A longer code from the card is shown whole: the check then tells its length is wrong.
    ui_->txtCodice->setMaxLength(std::max(length_, int(code.size())));
    ui_->txtCodice->setText(code);
}

void CodeCheckDialog::setCaption(const QString& caption, const QString& line1,
                                 const QString& line2) {
    setWindowTitle(caption);
    ui_->lblInfo1->setText(line1);
    ui_->lblInfo2->setText(line2);
}

QLineEdit* CodeCheckDialog::input() const {
    return ui_->txtCodice;
}
QPushButton* CodeCheckDialog::button() const {
    return ui_->cmdControlla;
}

std::string CodeCheckDialog::codeBytes() const {
    const QString text = ui_->txtCodice->text();
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar c : text)
        bytes.push_back(c.unicode() < 0x80 ? char(c.unicode()) : '\x7f');
    return bytes;
}
