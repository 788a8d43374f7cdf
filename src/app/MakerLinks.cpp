/*
 * Builds the mailto link to the maker from the product's address with a fixed Italian subject and
 * body. It hands that link, or the product's web page, to the context's openOrTell together with
 * the message to show if the desktop cannot open it.
 */
#include "app/MakerLinks.h"

#include "platform/AppContext.h"
#include "platform/Product.h"

QString makerMailLink() {
    return QStringLiteral("mailto:") + QString::fromLatin1(product::kEmail) +
           QStringLiteral("?subject=") + QStringLiteral("Software Tramonda") +
           QStringLiteral("&body=") +
           QStringLiteral(
               "Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
}

void sendMailToMaker(AppContext& ctx) {
    ctx.openOrTell(makerMailLink(), QStringLiteral("open"), desktop::mailNotSent());
}

void openMakerWebPage(AppContext& ctx) {
    const QString page = QString::fromLatin1(product::kWebPage);
    ctx.openOrTell(page, QStringLiteral("Open"),
                   desktop::cannotOpen(desktop::named(QStringLiteral("il sito"), page)));
}
