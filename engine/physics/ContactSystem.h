#pragma once
// Trigger contacts, computed once a frame in FramePhase::Contacts.
//
// Requirements: enter/exit messages for every pair of overlapping colliders of
// which at least one is a trigger; no assumption about which colliders move;
// a steady frame allocates nothing; handlers may disable, destroy, deactivate
// or create anything while messages are being delivered.
//
// Algorithm, per step:
//   1. Refresh: a registered collider whose node's world matrix or local shape
//      changed since the last refresh gets its world shape again and, when its
//      cell range changed, moves in the uniform grid; an unchanged one costs a
//      comparison of its matrix. Colliders that do not take part (see
//      Collider.h) or whose shape is not finite leave the grid.
//   2. Find: a pair of two colliders that did not change since the last step
//      keeps its state, so the last step's pairs between unchanged colliders
//      carry over. Each changed collider walks the grid cells it covers for
//      partners (at least one of the two a trigger). A candidate met in several
//      shared cells is tested only in the cell holding the low corner of the
//      two boxes' intersection. Colliders too large for the grid sit in a short
//      list every query checks. Overlaps become pairs keyed by the two
//      colliders' registration serials, sorted, duplicates dropped. A still
//      scene therefore costs one matrix comparison a collider and no queries.
//   3. Diff the sorted pair lists of the previous and this step into ended and
//      begun pairs, then deliver: exits first, then enters. Before every single
//      message both colliders are looked up again and the receiver's liveness is
//      checked, so what a handler changes takes effect for the very next message.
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
    size_t ContactCount() const { return previous_.size(); }

private:
    enum class Placement : uint8_t { Out, Grid, Oversized };
    enum class Message : uint8_t { Enter, Exit };

    struct Slot {
        Handle<Collider> collider;
        const SceneObject* object = nullptr;
        uint32_t serial = 0;  // 0 = free
        WorldShape shape;
        Aabb bounds;
        ContactGrid::CellRange cells;
        // What shape, bounds and placement were derived from; valid while `fresh`.
        Mat4 toWorld{1.0f};
        uint32_t shapeVersion = 0;
        bool fresh = false;
        bool isTrigger = false;
        // Moved, reshaped, re-placed or switched between trigger and not since the last find.
        bool changed = false;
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
    void RefreshSlot(uint32_t index);
    void Reshape(uint32_t index, const Collider& collider, const Mat4& toWorld);
    void Place(uint32_t index, Placement placement, const ContactGrid::CellRange& cells);
    void MarkChanged(uint32_t index);
    void FindContacts();
    // Placed colliders whose bounds overlap `bounds` (filed under `range`), each once.
    template <typename Visit>
    void ForEachCandidate(const Aabb& bounds, const ContactGrid::CellRange& range,
                          Visit&& visit) const;
    template <typename Visit>
    void ForEachPlaced(Visit&& visit) const;
    void Consider(uint32_t self, uint32_t other);
    void DiffContacts();
    void Deliver(const Contact& contact, Message message);
    void Notify(uint32_t selfSlot, uint32_t selfSerial, uint32_t otherSlot, uint32_t otherSerial,
                Message message);
    Collider* Resolve(uint32_t slot, uint32_t serial) const;

    ContactGrid grid_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> oversized_;
    std::vector<uint32_t> changed_;
    std::vector<Contact> previous_;
    std::vector<Contact> current_;
    std::vector<Contact> begun_;
    std::vector<Contact> ended_;
    uint32_t nextSerial_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
