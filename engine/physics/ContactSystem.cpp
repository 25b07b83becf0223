/*
 * Tracks registered colliders in slots and turns their changes into enter and exit messages. Add,
 * the setters' Touch and moved nodes put slot indices in queued_; Refresh drains that list,
 * updates shapes and grid places, and fills changed_, which FindContacts drains in turn. Contacts
 * name a collider by slot index plus serial, so a slot that was freed or reused is recognised as
 * stale. Step runs the whole chain, while a query between steps runs just Refresh and leaves
 * changed_ for the next step.
 */
#include "engine/physics/ContactSystem.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <iterator>

#include "engine/math/SameBits.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr size_t kInitialColliders = 1024;
constexpr size_t kInitialContacts = 256;

}  // namespace

ContactSystem& ContactSystem::Instance() {
    // Never destroyed: colliders freed by late static destructors may still leave it.
    static ContactSystem* instance = new ContactSystem();
    return *instance;
}

ContactSystem::ContactSystem() : grid_(kDefaultCellSize) {
    Reserve(kInitialColliders, kInitialContacts);
}

// Growth hints and not limits: the vectors still grow past them. The grid gets two cells and four
// filings per collider, so 1024 colliders reserve 2048 cells and 4096 links.
void ContactSystem::Reserve(size_t colliders, size_t contacts) {
    slots_.reserve(colliders);
    freeSlots_.reserve(colliders);
    queued_.reserve(colliders);
    changed_.reserve(colliders);
    Node::ChangedWatched().reserve(colliders);
    oversized_.reserve(64);
    contacts_.reserve(contacts);
    kept_.reserve(contacts);
    touched_.reserve(contacts);
    merged_.reserve(contacts);
    // A trigger-trigger pair is found from both sides before duplicates go.
    found_.reserve(contacts * 2);
    begun_.reserve(contacts);
    ended_.reserve(contacts);
    grid_.Reserve(colliders * 2, colliders * 4);
}

void ContactSystem::Reset() {
    assert(!stepping_ && "ContactSystem::Reset called from a trigger handler");
    slots_.clear();
    freeSlots_.clear();
    oversized_.clear();
    queued_.clear();
    changed_.clear();
    Node::ChangedWatched().clear();
    contacts_.clear();
    kept_.clear();
    touched_.clear();
    found_.clear();
    merged_.clear();
    begun_.clear();
    ended_.clear();
    // This also empties the grid, which must not keep indices of the slots cleared above.
    grid_.SetCellSize(kDefaultCellSize);
    // Serials keep counting, so a collider registered before the reset never matches a slot;
    // watcher tags left on nodes fail OnObject and are dropped when next met.
}

void ContactSystem::Add(Collider& collider) {
    FrameSystems::Register(FramePhase::Contacts, *this);
    // A collider that holds its slot and takes part keeps its serial, and with it its running
    // contacts.
    if (Resolve(collider.contactSlot_, collider.contactSerial_) == &collider)
        return;
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    const uint32_t serial = nextSerial_++;
    // Zero marks a free slot, so the counter skips it when it wraps.
    if (nextSerial_ == 0)
        nextSerial_ = 1;
    // A reused slot starts outside the grid and not fresh, so the refresh queued below computes
    // its shape from nothing.
    slots_[index] = Slot{};
    slots_[index].collider = &collider;
    slots_[index].object = &collider.Object();
    slots_[index].serial = serial;
    collider.contactSlot_ = index;
    collider.contactSerial_ = serial;
    Link(index, collider.GetNode());
    Queue(index);
}

void ContactSystem::Remove(Collider& collider) {
    const uint32_t index = collider.contactSlot_;
    // Cleared before the early returns, so that a later Touch is ignored even if the slot is
    // already gone.
    collider.contactSerial_ = 0;
    if (index >= slots_.size())
        return;
    Slot& slot = slots_[index];
    // After a Reset or a reuse, the remembered index can belong to another collider, whose slot
    // must stay untouched.
    if (slot.serial == 0 || slot.collider.Get() != &collider)
        return;
    // Both calls need the slot's old contents: Place reads the cells it was filed under, Unlink
    // the next slot on the node. The wipe has to come after them.
    Place(index, Placement::Out, {});
    Unlink(index, slot.object->GetNode());
    // The wipe also lowers the changed flag, so Search skips the index pushed below; that entry
    // serves to keep FindContacts from returning early.
    slot = Slot{};
    freeSlots_.push_back(index);
    // Its pairs now carry a stale serial; the next find drops them.
    changed_.push_back(index);
}

// Only queues, so several setter calls between two refreshes cost one update.
void ContactSystem::Touch(const Collider& collider) {
    const uint32_t index = collider.contactSlot_;
    if (collider.contactSerial_ != 0 && index < slots_.size() &&
        slots_[index].serial == collider.contactSerial_) {
        Queue(index);
    }
}

// Guards against stale watcher tags: a tag of 5 fails if slot 5 is out of range, free, or now used
// for a different object.
bool ContactSystem::OnObject(uint32_t index, const SceneObject& object) const {
    return index < slots_.size() && slots_[index].serial != 0 && slots_[index].object == &object;
}

// The new slot becomes the head of the node's list: after slots 3 and 7 are linked, the watcher is
// 7, its next is 3, and 3 ends the list. A stale head is dropped here and not chained on.
void ContactSystem::Link(uint32_t index, Node& node) {
    const uint32_t head = node.Watcher();
    slots_[index].nextOnNode = OnObject(head, node.Object()) ? head : kNoSlot;
    node.SetWatcher(index);
}

void ContactSystem::Unlink(uint32_t index, Node& node) {
    const uint32_t next = slots_[index].nextOnNode;
    if (node.Watcher() == index) {
        node.SetWatcher(OnObject(next, node.Object()) ? next : kNoSlot);
        return;
    }
    // The slot is not the head, so find the one pointing at it: removing 7 from 9, 7, 3 makes 9
    // point to 3.
    for (uint32_t at = node.Watcher(); OnObject(at, node.Object()); at = slots_[at].nextOnNode) {
        if (slots_[at].nextOnNode == index) {
            slots_[at].nextOnNode = next;
            return;
        }
    }
}

// The flag keeps a slot from being listed again until the refresh takes it up. An index can still
// appear twice when its slot was wiped and reused in between, which costs a second look and no
// more.
void ContactSystem::Queue(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.queued)
        return;
    slot.queued = true;
    queued_.push_back(index);
}

void ContactSystem::QueueNode(const Node& node) {
    for (uint32_t at = node.Watcher(); OnObject(at, node.Object()); at = slots_[at].nextOnNode) {
        Queue(at);
    }
}

// Contacts survive the switch because serials stay the same: placed colliders are marked changed,
// the next find meets their pairs again, and a pair on both sides of the diff sends no message.
void ContactSystem::SetCellSize(float size) {
    assert(size > 0.0f && "ContactSystem::SetCellSize needs a positive size in world units");
    // Written as a negation so that NaN is turned away too when asserts are compiled out.
    if (!(size > 0.0f) || size == grid_.CellSize())
        return;
    grid_.SetCellSize(size);
    for (uint32_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        // The grid has already dropped its filings. Left at Grid, Place would try to remove them
        // again and hit the assert in Unfile.
        if (slot.placement == Placement::Grid)
            slot.placement = Placement::Out;
        // The matrix has not changed, but the cell range depends on the cell size, so the next
        // refresh must not take the shortcut.
        slot.fresh = false;
        if (slot.serial != 0)
            Queue(index);
    }
    // Oversized colliders stay listed until the refresh sorts everyone again.
    Refresh();
}

bool ContactSystem::TakesPart(const Collider& collider) {
    // Destroying an object marks its whole subtree at once, so its own flag says it all.
    return collider.IsActiveAndEnabled() && !collider.IsDestroyed() &&
           !collider.Object().IsDestroyed();
}

// Gives the collider only while the slot still holds that registration, the object still exists
// and the collider takes part; stale numbers lead to null and not to the slot's new owner.
Collider* ContactSystem::Resolve(uint32_t slot, uint32_t serial) const {
    if (serial == 0 || slot >= slots_.size() || slots_[slot].serial != serial)
        return nullptr;
    Collider* collider = slots_[slot].collider.Get();
    return collider && TakesPart(*collider) ? collider : nullptr;
}

void ContactSystem::Refresh() {
    std::vector<HandleId>& moved = Node::ChangedWatched();
    // These are ids and not pointers, so an object freed since it moved resolves to null and is
    // skipped. Moves go into queued_ first, so a collider that moved and also had a setter called
    // is normally refreshed once.
    for (const HandleId id : moved) {
        if (const auto* object = static_cast<const SceneObject*>(HandleTable::Resolve(id)))
            QueueNode(object->GetNode());
    }
    moved.clear();
    // Nothing called from RefreshSlot may queue a slot: growing queued_ here would invalidate the
    // loop.
    for (const uint32_t index : queued_) {
        slots_[index].queued = false;
        if (slots_[index].serial != 0)
            RefreshSlot(index);
    }
    queued_.clear();
}

void ContactSystem::RefreshSlot(uint32_t index) {
    Slot& slot = slots_[index];
    const Collider* collider = slot.collider.Get();
    if (!collider || !TakesPart(*collider)) {
        // Freed without its hooks, or on its way out: it leaves the lists.
        Place(index, Placement::Out, {});
        // Makes a return to duty compute the shape again, even if the node has not moved
        // meanwhile; that is what puts the collider back in the grid.
        slot.fresh = false;
        return;
    }
    // These settings decide which pairs count and not where the shape lies, so a change calls for
    // a new search but no new shape.
    if (collider->IsTrigger() != slot.isTrigger || collider->Layer() != slot.layer ||
        collider->ContactMask() != slot.contactMask) {
        slot.isTrigger = collider->IsTrigger();
        slot.layer = static_cast<uint8_t>(collider->Layer());
        slot.contactMask = collider->ContactMask();
        MarkChanged(index);
    }
    Node& node = collider->GetNode();
    const Mat4& toWorld = node.LocalToWorld();
    node.ClearChanged();
    // Bitwise, so that a matrix holding NaN compares equal to itself.
    const bool unchanged = slot.fresh && collider->ShapeVersion() == slot.shapeVersion &&
                           SameBits(toWorld, slot.toWorld);
    if (!unchanged)
        Reshape(index, *collider, toWorld);
}

void ContactSystem::Reshape(uint32_t index, const Collider& collider, const Mat4& toWorld) {
    Slot& slot = slots_[index];
    slot.toWorld = toWorld;
    slot.shapeVersion = collider.ShapeVersion();
    // Set for a non-finite shape as well, so a broken collider that stays as it is does not get
    // reshaped on later refreshes.
    slot.fresh = true;
    slot.shape = collider.GetWorldShape();
    // Needed even when the cells stay the same, since a small move inside one cell can start or
    // end an overlap.
    MarkChanged(index);
    if (!slot.shape.IsFinite()) {
        // One warning per registration: the flag lives in the slot and is reset when the slot is
        // handed out again.
        if (!slot.warnedNotFinite) {
            std::fprintf(stderr,
                         "warning: collider on \"%s\" has a non-finite position or size; "
                         "it makes no contacts until that is fixed\n",
                         collider.Name().c_str());
            slot.warnedNotFinite = true;
        }
        Place(index, Placement::Out, {});
        return;
    }
    slot.bounds = slot.shape.Bounds();
    const ContactGrid::CellRange cells = grid_.RangeOf(slot.bounds);
    // Most moves stay inside the same cells.
    if (slot.placement != Placement::Grid || slot.cells != cells) {
        // At the default cell size of 4, a box from 0 to 31 on each axis covers cells 0 to 7,
        // which is 512 and still fits the grid; one from 0 to 32 reaches cell 8, giving 729, and
        // goes to the oversized list.
        const bool oversized = cells.CellCount() > kMaxCellsPerCollider;
        Place(index, oversized ? Placement::Oversized : Placement::Grid, cells);
    }
}

// Moves a slot between the grid, the oversized list and neither. Changes of placement go through
// here so that slot.cells stays equal to the range the grid was given, which Remove depends on.
void ContactSystem::Place(uint32_t index, Placement placement,
                          const ContactGrid::CellRange& cells) {
    Slot& slot = slots_[index];
    if (slot.placement == placement && (placement != Placement::Grid || slot.cells == cells)) {
        return;
    }
    // Leaving the old place first lets the insert below reuse the links just freed.
    if (slot.placement == Placement::Grid)
        grid_.Remove(index, slot.cells);
    if (slot.placement == Placement::Oversized)
        std::erase(oversized_, index);
    if (placement == Placement::Grid)
        grid_.Insert(index, cells);
    if (placement == Placement::Oversized)
        oversized_.push_back(index);
    slot.placement = placement;
    slot.cells = placement == Placement::Grid ? cells : ContactGrid::CellRange{};
    MarkChanged(index);
}

// Lists the slot for the next find once, however many reasons there are; Search lowers the flag
// again.
void ContactSystem::MarkChanged(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.changed)
        return;
    slot.changed = true;
    changed_.push_back(index);
}

void ContactSystem::Step() {
    assert(!stepping_ && "ContactSystem::Step is not re-entrant: do not call it from a handler");
    // Still stops a nested call when asserts are compiled out.
    if (stepping_)
        return;
    stepping_ = true;
    Refresh();
    FindContacts();
    // Handlers may register, move or remove colliders here, because ended_ and begun_ are not
    // refilled until the next find. Contacts that result from such changes wait for the next step.
    for (const Contact& contact : ended_) Deliver(contact, Message::Exit);
    for (const Contact& contact : begun_) Deliver(contact, Message::Enter);
    stepping_ = false;
}

template <typename Visit>
void ContactSystem::ForEachCandidate(const Aabb& bounds, const ContactGrid::CellRange& range,
                                     Visit&& visit) const {
    for (int z = range.min.z; z <= range.max.z; ++z) {
        for (int y = range.min.y; y <= range.max.y; ++y) {
            for (int x = range.min.x; x <= range.max.x; ++x) {
                const ContactGrid::Cell cell{x, y, z};
                grid_.ForEachItem(cell, [&](uint32_t index) {
                    const Aabb& other = slots_[index].bounds;
                    // With cells of 4, spans 1 to 9 and 3 to 11 on one axis share cells 0, 1 and
                    // 2. The larger of the two minimums is 3, so the pair is taken in cell 0 and
                    // passed over in the other two.
                    if (!bounds.Overlaps(other))
                        return;
                    // Both boxes cover the low corner of their intersection: take it there only.
                    if (grid_.CellOf(glm::max(bounds.min, other.min)) == cell)
                        visit(index);
                });
            }
        }
    }
    // Handed on without a box test, and possibly including the searching collider itself, so the
    // visitor has to test the shapes.
    for (const uint32_t index : oversized_) visit(index);
}

// A scan over the slots, for shapes that would cover too many cells to walk. It includes the
// oversized colliders.
template <typename Visit>
void ContactSystem::ForEachPlaced(Visit&& visit) const {
    for (uint32_t index = 0; index < slots_.size(); ++index) {
        if (slots_[index].placement != Placement::Out)
            visit(index);
    }
}

void ContactSystem::FindContacts() {
    // Cleared before the early return; otherwise a still frame would deliver the previous messages
    // again.
    begun_.clear();
    ended_.clear();
    if (changed_.empty())
        return;
    // Must run before the searches, which lower the changed flags that the split reads.
    SplitContacts();
    found_.clear();
    for (const uint32_t index : changed_) Search(index);
    changed_.clear();
    // The set operations and the merge need sorted input. Two changed colliders that overlap find
    // each other from both sides, and sorting puts the equal keys together for removal.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    MergeContacts();
}

void ContactSystem::SplitContacts() {
    // Two colliders that have not changed since the last find are as they were.
    kept_.clear();
    touched_.clear();
    for (const Contact& contact : contacts_) {
        // The indices stay in range because slots_ shrinks only in Reset, which empties contacts_
        // as well. Walking contacts_ in order leaves both output lists sorted.
        const Slot& low = slots_[contact.slotLow];
        const Slot& high = slots_[contact.slotHigh];
        // A wiped slot has its changed flag down, so the serials must be compared too: if slot 4
        // held serial 10 and now holds 15, a pair recorded with 10 counts as touched.
        const bool same = low.serial == contact.SerialLow() && high.serial == contact.SerialHigh();
        (same && !low.changed && !high.changed ? kept_ : touched_).push_back(contact);
    }
}

void ContactSystem::Search(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.changed)
        return;  // listed twice, or freed
    slot.changed = false;
    const auto consider = [&](uint32_t other) { Consider(index, other); };
    // A slot placed Out searches nothing, so its old pairs are found by nobody and end in the
    // diff.
    if (slot.placement == Placement::Grid)
        ForEachCandidate(slot.bounds, slot.cells, consider);
    if (slot.placement == Placement::Oversized)
        ForEachPlaced(consider);
}

void ContactSystem::Consider(uint32_t self, uint32_t other) {
    const Slot& a = slots_[self];
    const Slot& b = slots_[other];
    // A candidate can be the searcher itself, and colliders of one object are dropped here as
    // well.
    if (other == self || a.object == b.object || !(a.isTrigger || b.isTrigger))
        return;
    // Both directions must agree: with b on layer 3, a's mask needs bit 3, so 0b1000 passes and
    // 0b0100 does not.
    if (!((a.contactMask >> b.layer) & 1u) || !((b.contactMask >> a.layer) & 1u))
        return;
    if (!a.shape.Overlaps(b.shape))
        return;
    const bool aLow = a.serial < b.serial;
    const Slot& low = aLow ? a : b;
    const Slot& high = aLow ? b : a;
    // Ordering by serial makes the key independent of who searched: serials 5 and 9 give 5 in the
    // high half and 9 in the low half from either side. The slot indices follow the same order.
    found_.push_back(Contact{(uint64_t{low.serial} << 32) | high.serial, aLow ? self : other,
                             aLow ? other : self});
}

// If the touched pairs were B and C and the found ones are A and B, then A begins, C ends and B
// goes on silently.
void ContactSystem::MergeContacts() {
    std::set_difference(found_.begin(), found_.end(), touched_.begin(), touched_.end(),
                        std::back_inserter(begun_));
    std::set_difference(touched_.begin(), touched_.end(), found_.begin(), found_.end(),
                        std::back_inserter(ended_));
    merged_.clear();
    // The two lists share no pair: a kept pair has two unchanged colliders, a found one has at
    // least one that changed.
    std::merge(kept_.begin(), kept_.end(), found_.begin(), found_.end(),
               std::back_inserter(merged_));
    // Swapping instead of copying lets both buffers keep their capacity for later steps.
    contacts_.swap(merged_);
}

// The side with the lower serial hears first. If its handler switches either collider off, the
// other side gets no message.
void ContactSystem::Deliver(const Contact& contact, Message message) {
    Notify(contact.slotLow, contact.SerialLow(), contact.slotHigh, contact.SerialHigh(), message);
    Notify(contact.slotHigh, contact.SerialHigh(), contact.slotLow, contact.SerialLow(), message);
}

void ContactSystem::Notify(uint32_t selfSlot, uint32_t selfSerial, uint32_t otherSlot,
                           uint32_t otherSerial, Message message) {
    // By index, looking everything up again each time: a handler may add
    // components, switch colliders off or deactivate either object.
    for (size_t i = 0;; ++i) {
        Collider* self = Resolve(selfSlot, selfSerial);
        Collider* other = Resolve(otherSlot, otherSerial);
        if (!self || !other)
            return;
        // The size is read anew in each round, so a component appended by a handler is reached
        // too.
        const auto& components = self->Object().Components();
        if (i >= components.size())
            return;
        Component& receiver = *components[i];
        // An inactive receiver is passed over while its siblings still hear; a lost collider,
        // above, ends the whole round.
        if (!receiver.IsActiveAndEnabled() || receiver.IsDestroyed())
            continue;
        if (message == Message::Enter) {
            receiver.OnTriggerEnter(*other);
        } else {
            receiver.OnTriggerExit(*other);
        }
    }
}

int ContactSystem::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out) {
    out.clear();
    const WorldShape probe = WorldShape::Sphere(center, radius);
    // The negated test also turns away NaN; a radius of zero is accepted and acts as a point.
    if (!(radius >= 0.0f) || !probe.IsFinite())
        return 0;
    // Makes the answer reflect moves since the last step. Slots marked here stay in changed_, so
    // the next step still sends the enters and exits they cause.
    Refresh();
    const auto consider = [&](uint32_t index) {
        if (probe.Overlaps(slots_[index].shape))
            out.push_back(slots_[index].collider.Get());
    };
    const Aabb bounds = probe.Bounds();
    const ContactGrid::CellRange range = grid_.RangeOf(bounds);
    // The limit for colliders serves the probe too: bounds from -16 to 16 with cells of 4 span 9
    // cells an axis, 729 in all, so the slots are scanned instead. Either route visits a collider
    // once, so the result has no duplicates.
    if (range.CellCount() > kMaxCellsPerCollider) {
        ForEachPlaced(consider);
    } else {
        ForEachCandidate(bounds, range, consider);
    }
    return static_cast<int>(out.size());
}

}  // namespace engine
