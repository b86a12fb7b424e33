/*
 * Pools objects in sixteen size classes of 16 << i bytes, where a request goes to the first class
 * strictly larger than it. Each segment is one zero-filled calloc block carved into equal slots,
 * linked after the others of its class and never freed before the pool is. allocate walks a
 * class's chain from its head, appending a segment when all are full; an owner hash maps every
 * handed-out slot to its segment, so deallocate and release find it and ignore foreign pointers.
 * The pool mutex guards chains and counts, the map mutex guards the owner hash, and each segment's
 * own mutex guards its free list.
 */
#pragma once
// A slot allocator for objects that are made and dropped often (the working
// fields of the imaging). Sixteen size classes, each a chain of segments of
// 1024 slots; each segment hands out its free slots first in, first out.

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <utility>

template <typename T> class CMemoryPool
{
public:
    static constexpr int kClassCount = 16;
    static constexpr int kSlotsPerSegment = 1024;
    static constexpr std::size_t kLargestRequest = 16u << (kClassCount - 1); // 524288: refused

    CMemoryPool()
    {
        // Class sizes 16, 32, 64 ... 524288 bytes.
        for (int i = 0; i < kClassCount; ++i)
            m_classSize[i] = std::size_t(16) << i;
    }
    ~CMemoryPool()
    {
        for (Segment *&head : m_heads) {
            while (head) {
                Segment *next = head->next;
                delete head;
                head = next;
            }
        }
    }
    CMemoryPool(const CMemoryPool &) = delete;
    CMemoryPool &operator=(const CMemoryPool &) = delete;

    // 0 = unlimited. Counts slots over all classes.
    void setSlotLimit(std::size_t limit) { m_slotLimit = limit; }
    // Counts slots of all segments made, whether handed out or free.
    std::size_t slotsCreated() const
    {
        QMutexLocker lock(&m_poolMutex);
        return m_slotsCreated;
    }
    // The number of slots currently handed out, as kept in the owner hash.
    std::size_t slotsInUse() const
    {
        QMutexLocker lock(&m_mapMutex);
        return std::size_t(m_owner.size());
    }

    // A zeroed slot of at least `size` bytes, or nullptr.
    void *allocate(std::size_t size)
    {
        // The test is strictly less, so 100 bytes goes to class 3 (128), but exactly 16 bytes goes
        // to class 1 (32), and anything from 524288 up gets -1.
        const int cls = classFor(size);
        if (cls < 0) return nullptr;
        Segment *segment = nullptr;
        {
            QMutexLocker lock(&m_poolMutex);
            // The first segment of a class is made only when the class is first asked for.
            if (!m_heads[cls] && !appendSegment(cls)) return nullptr;
            segment = m_heads[cls];
        }
        // The segment pointer is used outside the pool mutex; segments are only appended, never
        // unlinked, so it stays valid. Each call starts at the head, so slots freed in early
        // segments are reused before later ones.
        for (;;) {
            if (void *slot = segment->take()) {
                QMutexLocker lock(&m_mapMutex);
                m_owner.insert(slot, segment);
                return slot;
            }
            QMutexLocker lock(&m_poolMutex);
            // Only the tail appends; a full middle segment just passes on to its successor.
            if (!segment->next && !appendSegment(cls)) return nullptr;
            segment = segment->next;
        }
    }

    // Gives a slot back; a pointer the pool did not hand out is ignored.
    void deallocate(void *slot)
    {
        Segment *segment = nullptr;
        {
            QMutexLocker lock(&m_mapMutex);
            auto it = m_owner.find(slot);
            if (it == m_owner.end()) return;
            segment = it.value();
            m_owner.erase(it);
        }
        // Zeroing happens here, so a reused slot comes back zeroed just as a fresh calloc slot
        // does.
        segment->give(slot);
    }

    template <typename... Args> T *create(Args &&...args)
    {
        void *slot = allocate(sizeof(T));
        if (!slot) return nullptr;
        // Placement new into the slot; release runs the destructor before the slot goes back.
        return new (slot) T(std::forward<Args>(args)...);
    }

    void release(T *object)
    {
        if (!object) return;
        {
            QMutexLocker lock(&m_mapMutex);
            // Checked before the destructor runs, so an object the pool did not hand out is
            // neither destroyed nor freed.
            if (!m_owner.contains(object)) return;
        }
        object->~T();
        deallocate(object);
    }

private:
    struct Segment
    {
        // A failed calloc throws std::bad_alloc, which leaves appendSegment and allocate as an
        // exception rather than a nullptr.
        Segment(std::size_t slotSize) : slotSize(slotSize)
        {
            // calloc keeps untouched pages of large classes uncommitted.
            block = static_cast<char *>(std::calloc(kSlotsPerSegment, slotSize));
            if (!block) throw std::bad_alloc();
            // Slots queue in address order, so a new segment hands out its lowest address first.
            for (int i = 0; i < kSlotsPerSegment; ++i)
                freeSlots.push_back(block + std::size_t(i) * slotSize);
        }
        ~Segment() { std::free(block); }
        void *take()
        {
            QMutexLocker lock(&mutex);
            if (freeSlots.empty()) return nullptr;
            void *slot = freeSlots.front();
            freeSlots.pop_front();
            return slot;
        }
        void give(void *slot)
        {
            std::memset(slot, 0, slotSize);
            QMutexLocker lock(&mutex);
            freeSlots.push_back(slot);
        }

        std::size_t slotSize;
        char *block = nullptr;
        QMutex mutex;
        std::deque<void *> freeSlots;
        Segment *next = nullptr;
    };

    int classFor(std::size_t size) const
    {
        for (int i = 0; i < kClassCount; ++i) {
            if (size < m_classSize[i]) return i;
        }
        return -1;
    }

    // Called with the pool mutex held.
    bool appendSegment(int cls)
    {
        // With a limit of 3000 a third segment would make 3072 slots and is refused, so at most
        // 2048 slots exist.
        if (m_slotLimit != 0 && m_slotsCreated + kSlotsPerSegment > m_slotLimit) return false;
        Segment *segment = new Segment(m_classSize[cls]);
        if (!m_heads[cls]) {
            m_heads[cls] = segment;
        } else {
            // Walks the whole chain to find its tail on each append.
            Segment *tail = m_heads[cls];
            while (tail->next)
                tail = tail->next;
            tail->next = segment;
        }
        m_slotsCreated += kSlotsPerSegment;
        return true;
    }

    mutable QMutex m_poolMutex;
    Segment *m_heads[kClassCount] = {};
    std::size_t m_classSize[kClassCount];
    std::size_t m_slotsCreated = 0;
    mutable QMutex m_mapMutex;
    // Slot address -> the segment it came from; holds only slots currently handed out.
    QHash<void *, Segment *> m_owner;
    std::size_t m_slotLimit = 0;
};
