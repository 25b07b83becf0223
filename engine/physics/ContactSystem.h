#pragma once
// Trigger contacts, computed once a frame in FramePhase::Contacts.
//
// Requirements: enter/exit messages for every pair of overlapping colliders of
// which at least one is a trigger; any collider may move at any time (its
// node reports the move); a steady frame allocates nothing; handlers may disable, destroy, deactivate
// or create anything while messages are being delivered.
//
// Algorithm, per step:
//   1. Refresh: only colliders that may have changed are looked at again: those
//      on nodes that raised their changed flag (moved, or an ancestor moved, or
//      the object is being destroyed), those whose setters ran (shape, trigger,
//      layer) and those just registered. Each gets its world shape again when
//      its matrix or local shape really differs and, when its cell range
//      changed, moves in the uniform grid. Colliders that do not take part (see
//      Collider.h) or whose shape is not finite leave the grid.
//   2. Find: the contact list is kept sorted by key. When any collider changed,
//      one pass splits it into pairs of two unchanged colliders, which carry
//      over, and pairs touching a changed (or freed) slot. Each changed
//      collider walks the grid cells it covers for partners (at least one of
//      the two a trigger, each in the other's contact mask). A candidate met in
//      several shared cells is tested only in the cell holding the low corner
//      of the two boxes' intersection. Colliders too large for the grid sit in
//      a short list every query checks. Overlaps become pairs keyed by the two
//      colliders' registration serials, sorted, duplicates dropped, and are
//      merged into the carried-over list. A still scene costs nothing.
//   3. Diff only the touched pairs against the found ones into ended and begun
//      pairs, then deliver: exits first, then enters, each in key order. Before
//      every single message both colliders are looked up again and the
//      receiver's liveness is checked, so what a handler changes takes effect
//      for the very next message.
//
// A collider gets a new serial each time it registers, so a pair of a collider
// that left (disabled, deactivated, destroyed) never matches again: its end is
// found by the diff but delivered to nobody, and a later overlap is a new enter.
// Two colliders on the same object never make a contact with each other.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactGrid.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

namespace engine {

class ContactSystem final : public FrameSystem {
public:
    static constexpr float kDefaultCellSize = 4.0f;
    // A collider covering more grid cells than this is kept out of the grid.
    static constexpr int64_t kMaxCellsPerCollider = 512;

    // The one system of the runtime; it lives until the process ends.
    static ContactSystem& Instance();

    // Computes this frame's contacts and delivers their messages. Not re-entrant.
    void Step() override;
    // Forgets every collider and contact and restores the default cell size.
    void Reset() override;

    // Called by Collider when it becomes live / stops being so; repeats are harmless.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Called by Collider's setters: the collider is looked at again before the next find.
    void Touch(const Collider& collider);

    // Edge of a grid cell in world units (> 0); about the size of a typical
    // trigger works well. Changing it keeps every contact.
    void SetCellSize(float size);
    float CellSize() const { return grid_.CellSize(); }
    // Sizes the buffers for `colliders` colliders and `contacts` simultaneous contacts.
    void Reserve(size_t colliders, size_t contacts);

    // Brings every collider's shape and grid place up to the nodes' current
    // positions. Step does this first; queries between steps call it too.
    void Refresh();
    // Colliders (triggers too) whose shapes overlap the sphere, in no particular
    // order, written to `out` after clearing it. Returns their number; a negative
    // or non-finite radius finds nothing.
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out);

    size_t ColliderCount() const { return slots_.size() - freeSlots_.size(); }
    // Overlapping pairs found by the last step.
    size_t ContactCount() const { return contacts_.size(); }

private:
    enum class Placement : uint8_t { Out, Grid, Oversized };
    enum class Message : uint8_t { Enter, Exit };

    static constexpr uint32_t kNoSlot = Node::kNoWatcher;

    struct Slot {
        Handle<Collider> collider;
        SceneObject* object = nullptr;
        uint32_t serial = 0;  // 0 = free
        // The next slot on the same node; the node's watcher tag is the first.
        uint32_t nextOnNode = kNoSlot;
        WorldShape shape;
        Aabb bounds;
        ContactGrid::CellRange cells;
        // What shape, bounds and placement were derived from; valid while `fresh`.
        Mat4 toWorld{1.0f};
        uint32_t shapeVersion = 0;
        bool fresh = false;
        bool isTrigger = false;
        uint8_t layer = 0;
        uint32_t contactMask = ~uint32_t{0};
        // Moved, reshaped, re-placed or switched trigger, layer or mask since the last find.
        bool changed = false;
        // Listed in queued_ for the next refresh.
        bool queued = false;
        Placement placement = Placement::Out;
        bool warnedNotFinite = false;
    };
    // Serials of both colliders in one key (lower serial in the high half), so
    // sorting by key sorts by collider ids.
    struct Contact {
        uint64_t key;
        uint32_t slotLow;
        uint32_t slotHigh;
        uint32_t SerialLow() const { return static_cast<uint32_t>(key >> 32); }
        uint32_t SerialHigh() const { return static_cast<uint32_t>(key); }
        bool operator<(const Contact& other) const { return key < other.key; }
        bool operator==(const Contact& other) const { return key == other.key; }
    };

    ContactSystem();

    static bool TakesPart(const Collider& collider);
    bool OnObject(uint32_t index, const SceneObject& object) const;
    void Link(uint32_t index, Node& node);
    void Unlink(uint32_t index, Node& node);
    void Queue(uint32_t index);
    void QueueNode(const Node& node);
    void RefreshSlot(uint32_t index);
    void Reshape(uint32_t index, const Collider& collider, const Mat4& toWorld);
    void Place(uint32_t index, Placement placement, const ContactGrid::CellRange& cells);
    void MarkChanged(uint32_t index);
    void FindContacts();
    void SplitContacts();
    void Search(uint32_t index);
    // Placed colliders whose bounds overlap `bounds` (filed under `range`), each once.
    template <typename Visit>
    void ForEachCandidate(const Aabb& bounds, const ContactGrid::CellRange& range,
                          Visit&& visit) const;
    template <typename Visit>
    void ForEachPlaced(Visit&& visit) const;
    void Consider(uint32_t self, uint32_t other);
    void MergeContacts();
    void Deliver(const Contact& contact, Message message);
    void Notify(uint32_t selfSlot, uint32_t selfSerial, uint32_t otherSlot, uint32_t otherSerial,
                Message message);
    Collider* Resolve(uint32_t slot, uint32_t serial) const;

    ContactGrid grid_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> oversized_;
    std::vector<uint32_t> queued_;
    std::vector<uint32_t> changed_;
    // Sorted by key: the pairs overlapping after the last find.
    std::vector<Contact> contacts_;
    // Scratch of one find: carried-over, touched and found pairs, and the merge.
    std::vector<Contact> kept_;
    std::vector<Contact> touched_;
    std::vector<Contact> found_;
    std::vector<Contact> merged_;
    std::vector<Contact> begun_;
    std::vector<Contact> ended_;
    uint32_t nextSerial_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
