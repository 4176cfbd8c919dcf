#pragma once
// A loopback listener that speaks just enough TDS (the SQL Server protocol)
// to receive a client's login: it answers the pre-login packet with "no
// encryption", reads the LOGIN7 packet, writes down the user name and the
// password in it, and hangs up. Whatever a real driver sends is what it
// records, so a test sees the password as it left the driver.
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::teste {

class EscutaTds {
public:
    struct Login {
        QString usuario, senha;
    };

    EscutaTds();
    ~EscutaTds();
    EscutaTds(const EscutaTds &) = delete;
    EscutaTds &operator=(const EscutaTds &) = delete;

    int Porta() const { return porta_; }
    std::vector<Login> Logins() const;

private:
    void Atende();
    void Conversa(int conexao);

    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    mutable std::mutex trava_;
    std::vector<Login> logins_;
    std::thread linha_;
};

} // namespace qv::teste
