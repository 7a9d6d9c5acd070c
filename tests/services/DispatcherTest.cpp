/*
 * Checks the queue that carries actions from other threads to the main thread: they run in posting
 * order during a frame step, and one posted by a running action waits for the frame after. It also
 * checks that the dispatcher outlives scene loads and that idle frames allocate nothing.
 */
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/MainThreadDispatcher.h"

namespace {
class Dispatcher : public EngineFixture {};
}  // namespace

TEST_F(Dispatcher, HandsAWorkersActionsToTheMainThreadInOrder) {
    LoadScene("S", [] { GameObject::Create("A"); });
    ASSERT_NE(MainThreadDispatcher::Ensure(), nullptr);
    // A second Ensure returns the existing dispatcher instead of making another.
    EXPECT_EQ(MainThreadDispatcher::Ensure(), MainThreadDispatcher::ins);

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    // A plain bool and vector are enough, because the actions touch them on the main thread only,
    // which is the very thing being checked.
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            MainThreadDispatcher::Enqueue([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    // After the join all 200 actions are queued, so one step must run them all.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the next frame";

    Step();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(Dispatcher, AnActionPostedWhileTheQueueRunsWaitsForTheNextFrame) {
    LoadScene("S", [] { GameObject::Create("A"); });
    MainThreadDispatcher::Ensure();
    int runs = 0;
    MainThreadDispatcher::Enqueue([&] {
        ++runs;
        MainThreadDispatcher::Enqueue([&] { ++runs; });
    });
    Step();
    // Were the inner action run in the same frame, this would already be 2.
    EXPECT_EQ(runs, 1);
    Step();
    EXPECT_EQ(runs, 2);
}

TEST_F(Dispatcher, SurvivesSceneLoadsAndIdleFramesAllocateNothing) {
    LoadScene("S", [] { GameObject::Create("A"); });
    MainThreadDispatcher* d = MainThreadDispatcher::Ensure();
    LoadScene("T", [] { GameObject::Create("B"); });
    EXPECT_EQ(MainThreadDispatcher::ins, d);

    int runs = 0;
    MainThreadDispatcher::Enqueue([&] { ++runs; });
    Step(2);  // warm: both queues have held an action
    AllocationCounter::Start();
    Step(30);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    EXPECT_EQ(runs, 1);
}
