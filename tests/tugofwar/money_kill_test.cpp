// A game killed at any moment while it buys members or counts a reward up loses no money it has
// shown and credits nothing twice: after the kill the store holds a state the game really passed
// through (never one torn between two of them), and the reward still owed lands once at the next visit.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <random>

#include "platform/store/durable_store.hpp"
#include "platform/store/memory_store.hpp"
#include "tests/platform/store/pipe_acks.hpp"
#include "tests/platform/store/temp_dir.hpp"
#include "tests/tugofwar/money_fixture.hpp"

namespace ft::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 5;

// Everything money touches, as stored.
struct Ledger {
    int32_t money = 0, pending = 0, adds = 0, merges = 0;
    std::array<int32_t, kSlots> grades{};
    bool operator==(const Ledger&) const = default;
};

Ledger ReadLedger() {
    Ledger l{Store::GetInt(keys::PLAYER_MONEY), Store::GetInt(keys::PendingMoneyReward),
             Store::GetInt(keys::ADD_PLAYER_PRICE), Store::GetInt(keys::MERGE_PLAYER_PRICE)};
    for (int slot = 0; slot < kSlots; ++slot)
        l.grades[static_cast<size_t>(slot)] =
            Store::GetInt(std::string(keys::TEAM_SLOT_PREFIX) + std::to_string(slot + 1));
    return l;
}

std::string Describe(const Ledger& l) {
    std::string text = "money " + std::to_string(l.money) + " owed " + std::to_string(l.pending) + " adds " +
                       std::to_string(l.adds) + " merges " + std::to_string(l.merges) + " team";
    for (int32_t grade : l.grades) text += " " + std::to_string(grade);
    return text;
}

// The store as the game sees it, counting the writes that reach it (a batch's end counts as one):
// a game told to die after a given write kills itself right there, inside a purchase or a payment
// as often as between them.
class CountedDisk final : public KeyValueStore {
public:
    CountedDisk(std::unique_ptr<KeyValueStore> disk, int64_t dieAfter)
        : disk_(std::move(disk)), dieAfter_(dieAfter) {}
    int32_t GetInt(std::string_view key) override { return disk_->GetInt(key); }
    WriteResult SetInt(std::string_view key, int32_t value) override {
        const WriteResult result = disk_->SetInt(key, value);
        Written();
        return result;
    }
    float GetFloat(std::string_view key) override { return disk_->GetFloat(key); }
    WriteResult SetFloat(std::string_view key, float value) override {
        const WriteResult result = disk_->SetFloat(key, value);
        Written();
        return result;
    }
    bool HasKey(std::string_view key) override { return disk_->HasKey(key); }
    void Retry() override { disk_->Retry(); }
    void BeginBatch() override { disk_->BeginBatch(); }
    void EndBatch() override {
        disk_->EndBatch();
        Written();
    }
    int64_t writes() const { return writes_; }

private:
    void Written() {
        if (++writes_ == dieAfter_) raise(SIGKILL);
    }

    std::unique_ptr<KeyValueStore> disk_;
    int64_t dieAfter_;
    int64_t writes_ = 0;
};

class MoneyKillTest : public MoneyFixture {
protected:
    MoneyKillTest() { coins = 4; }

    void Restart() {
        Random::InitState(11);
        Time::Reset();
    }

    // Plays as a player would, for ever: shop until nothing more can be bought, end a match, collect,
    // and every third time leave the scene before the count-up is over. `seen` is called after every
    // step; play stops when it returns false.
    void Play(const std::function<bool()>& seen) {
        for (int match = 0;; ++match) {
            LoadMatch();
            if (!seen() || !Shop(seen)) return;
            (match % 2 ? manager->IS_LOOSE : manager->IS_WIN) = true;
            manager->rewardAfterLevelCompleteOrFail = 250 + (match * 37) % 50;
            manager->RestartGameAfterMoneyAnimationComplete();
            const int frames = match % 3 == 2 ? 15 : 40;
            for (int frame = 0; frame < frames; ++frame) {
                Step();
                if (!seen()) return;
            }
        }
    }

    bool Shop(const std::function<bool()>& seen) {
        for (;;) {
            const int32_t cash = Money();
            if (teams->CanMerge() && cash >= money->current_MergePlayer_Price)
                money->MergePlayerUsingMoney();
            else if (teams->CanAddPlayer() && cash >= money->current_AddPlayer_Price)
                money->AddPlayerUsingMoney();
            else
                return true;
            if (!seen()) return false;
            while (teams->merging()) Step();
        }
    }

    // The distinct states a game plays through, in order, and the writes it made to reach the last.
    std::vector<Ledger> Trajectory(size_t count, int64_t& writes) {
        auto disk = std::make_unique<CountedDisk>(std::make_unique<MemoryStore>(), 0);
        const CountedDisk& counted = *disk;
        Store::Use(std::move(disk));
        Restart();
        std::vector<Ledger> states{ReadLedger()};
        Play([&] {
            if (ReadLedger() != states.back()) states.push_back(ReadLedger());
            return states.size() < count;
        });
        writes = counted.writes();
        Store::Use(nullptr);
        return states;
    }

    // The same play on a file until it dies after its given write, telling the parent the number of
    // each new state once it is stored.
    [[noreturn]] void PlayOnFile(const fs::path& file, int64_t dieAfter, int ackFd) {
        Store::Use(std::make_unique<CountedDisk>(DurableStore::Open(file), dieAfter));
        Restart();
        Ledger last = ReadLedger();
        int32_t state = 0;
        Play([&] {
            if (ReadLedger() == last) return true;
            last = ReadLedger();
            ++state;
            return write(ackFd, &state, sizeof state) == sizeof state;
        });
        _exit(4);
    }
};

TEST_F(MoneyKillTest, AKillLeavesAStateThePlayPassedThroughAndTheRestLandsOnce) {
    int64_t writes = 0;
    const std::vector<Ledger> states = Trajectory(200, writes);
    ASSERT_EQ(states.size(), 200u);
    std::mt19937 random(20261224);
    for (int round = 0; round < 40; ++round) {
        const int64_t dieAfter = std::uniform_int_distribution<int64_t>(1, writes)(random);
        SCOPED_TRACE("killed after write " + std::to_string(dieAfter) + " of " + std::to_string(writes));
        test::TempDir dir;
        const fs::path file = dir / "progress.sqlite3";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            PlayOnFile(file, dieAfter, fds[1]);
        }
        close(fds[1]);
        int status = 0;
        waitpid(child, &status, 0);
        const int32_t shown = test::ReadAcks(fds[0], INT32_MAX, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ASSERT_LT(static_cast<size_t>(shown) + 1, states.size());

        Store::Use(DurableStore::Open(file));
        const Ledger left = ReadLedger();
        // The state last shown, or the next one if it was stored but the game died before showing it.
        const Ledger& last = states[static_cast<size_t>(shown)];
        EXPECT_TRUE(left == last || left == states[static_cast<size_t>(shown) + 1])
            << "last shown: " << Describe(last) << "\nfound:      " << Describe(left);
        const int64_t owed = std::min<int64_t>(int64_t{left.money} + left.pending, INT32_MAX);
        LoadMatch();
        EXPECT_EQ(Money(), owed);
        EXPECT_EQ(RewardCredit::Pending(), 0);
        LoadMatch();
        EXPECT_EQ(Money(), owed);
        Store::Use(nullptr);
    }
}

}  // namespace
}  // namespace ft::testing
