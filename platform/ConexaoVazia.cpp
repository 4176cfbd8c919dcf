/*
 * Gives a connection whose datasets open without rows and whose statements and routine calls throw
 * Erro. The connection and the datasets it creates share one counter. A dataset notes the count
 * when it opens and reads as open only while the count stays the same, so closing them all needs
 * no list of datasets.
 */
#include "ConexaoVazia.h"
#include <QCoreApplication>

namespace qv {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(ConexaoVazia)
};

Erro RecusaComando(const QString &texto) {
    return Erro(Textos::tr("The statement was not executed: this connection has no database behind it, so nothing "
                           "can take effect (%1). Name a database to execute statements on it.")
                    .arg(texto));
}

class ConjuntoVazio final : public ConjuntoDados {
public:
    explicit ConjuntoVazio(std::shared_ptr<const quint64> fechamentos) : fechamentos_(std::move(fechamentos)) {}

    void Abre() override {
        aberto_ = true;
        abertoEm_ = *fechamentos_;
    }
    void Fecha() override { aberto_ = false; }
    // Opened at count 3, a dataset reads as closed once FechaTodosConjuntos makes it 4; opening it
    // again notes 4.
    bool Aberto() const override { return aberto_ && abertoEm_ == *fechamentos_; }
    void ExecutaPreparado() override {
        // Closed before the throw, so a refused execution cannot leave an earlier opening
        // standing.
        Fecha();
        throw RecusaComando(Texto());
    }
    void DefineParametro(const QString &, const QVariant &) override {}
    bool TemLinha() const override { return false; }
    void Proxima() override {}
    bool TemColuna(const QString &) const override { return false; }
    QVariant Campo(const QString &nome) const override {
        throw Erro(Textos::tr("Column %1 was read from a query that returned no row (%2)").arg(nome, Texto()));
    }
    // The index counts from zero and the message from one: index 0 is reported as column 1.
    QVariant CampoIndice(int indice) const override { return Campo(QString::number(indice + 1)); }

private:
    std::shared_ptr<const quint64> fechamentos_;
    bool aberto_ = false;
    quint64 abertoEm_ = 0;
};

} // namespace

void ConexaoVazia::Abre() {
    aberta_ = true;
    // Called after aberta_ is set, so the hook already finds the connection open.
    if (AposConectar) AposConectar();
}

void ConexaoVazia::Fecha() {
    FechaTodosConjuntos();
    aberta_ = false;
}

void ConexaoVazia::ExecutaDireto(const QString &texto) { throw RecusaComando(texto); }

void ConexaoVazia::ChamaRotina(const QString &nome) {
    throw Erro(Textos::tr("The routine was not executed: this connection has no database behind it, so nothing can "
                          "take effect (%1). Name a database to execute statements on it.")
                   .arg(nome));
}

void ConexaoVazia::FechaTodosConjuntos() { ++*fechamentos_; }

std::unique_ptr<ConjuntoDados> ConexaoVazia::CriaConjunto() { return std::make_unique<ConjuntoVazio>(fechamentos_); }

} // namespace qv
