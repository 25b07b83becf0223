#pragma once
// The workers the player hires, from the "Workers" table of the balance file's "Unlocks":
//
// - for each cinema area with its logic, a cleaner "Cleaner <n>" that looks after the litter of
//   the area's spaces and a waiter "Waiter <n>" that serves the area's spaces from its store
//   (the crew list below pairs each area with its store and its places at the workers' hut);
// - at the box office, a cashier "Cashier" that sells the tickets at the ticket point.
//
// Each is a humanoid figure that is built by an unlock point of its own name under "World",
// whose pad lies on the worker's place before the hut: hidden until hired, then one variant per
// level, each level setting the worker's speed from its row of the table. The points start
// switched off (DefaultActive false): the mission chain switches them on.
//
// The cleaner and the waiter walk on the navigation grid from a base just beside their pads, in
// the hut's yard; the cashier stands beside the ticket point.
namespace content {

class Balance;
struct SitePlaces;

class WorkerBuilder {
public:
    static constexpr const char* kCleanerKey = "Cleaner";
    static constexpr const char* kWaiterKey = "Waiter";
    static constexpr const char* kCashierKey = "Cashier";
    // The most snacks a waiter carries.
    static constexpr int kWaiterCapacity = 3;
    static constexpr float kCleanerMoveSpeed = 3.5f;

    // After the world and the customer road's logic (the areas, stores and box office).
    static void Build(const Balance& balance, const SitePlaces& places);
};

}  // namespace content
