#include "common/Traducoes.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>

namespace qv {

const std::vector<std::unique_ptr<QTranslator>> &TradutoresDaConstrucao() {
    static const std::vector<std::unique_ptr<QTranslator>> tradutores = [] {
        std::vector<std::unique_ptr<QTranslator>> lidos;
        const QDir pasta(QStringLiteral(":/traducoes"));
        for (const QString &arquivo : pasta.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
            auto tradutor = std::make_unique<QTranslator>();
            // A file compiled into the program that does not load is a broken
            // build, not a site's problem: say so rather than speak English.
            if (!tradutor->load(pasta.filePath(arquivo)))
                qFatal("The program's translations %s do not load: the build is broken; rebuild it.",
                       qPrintable(arquivo));
            lidos.push_back(std::move(tradutor));
        }
#ifdef QUORVANE_IDIOMA_QT
        // Qt's own texts (the command line parser's refusals among them), from
        // the system's Qt translations when they are installed; without
        // them those few stay Qt's English.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_" QUORVANE_IDIOMA_QT), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            lidos.push_back(std::move(qt));
#endif
        return lidos;
    }();
    return tradutores;
}

QString TraducaoDaConstrucao(const char *contexto, const char *texto) {
    for (const auto &tradutor : TradutoresDaConstrucao()) {
        const QString traduzido = tradutor->translate(contexto, texto);
        if (!traduzido.isEmpty()) return traduzido;
    }
    return QString::fromUtf8(texto);
}

void InstalaTraducoes() {
    for (const auto &tradutor : TradutoresDaConstrucao()) QCoreApplication::installTranslator(tradutor.get());
}

bool ContemOModelo(const QString &mensagem, const QString &modelo) {
    static const QRegularExpression marcador(QStringLiteral("%L?[1-9][0-9]?"));
    QString padrao;
    qsizetype desde = 0;
    for (const QRegularExpressionMatch &m : marcador.globalMatch(modelo)) {
        padrao += QRegularExpression::escape(modelo.mid(desde, m.capturedStart() - desde)) + QStringLiteral(".*");
        desde = m.capturedEnd();
    }
    padrao += QRegularExpression::escape(modelo.mid(desde));
    return QRegularExpression(padrao, QRegularExpression::DotMatchesEverythingOption).match(mensagem).hasMatch();
}

} // namespace qv
