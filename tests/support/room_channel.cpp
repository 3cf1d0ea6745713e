/*
 * Keeps written text in order, whether it comes through Put or is written straight into the lent
 * room and committed.
 */
#include "support/room_channel.h"

#include <gtest/gtest.h>

namespace varlok::test {

RoomChannel::RoomChannel(std::size_t size) : room_(size) {
  SetRoom(room_.data(), room_.data() + room_.size());
}

void RoomChannel::Put(std::string_view text) {
  TakeCommitted();
  text_ += text;
}

std::string RoomChannel::Text() {
  TakeCommitted();
  return text_;
}

char* RoomChannel::MakeRoom(std::size_t size) {
  TakeCommitted();
  return size <= room_.size() ? room_.data() : nullptr;
}

void RoomChannel::TakeCommitted() {
  // What lies between the room's start and roomNext() is the committed part; the whole room is
  // then lent anew.
  text_.append(room_.data(), static_cast<std::size_t>(roomNext() - room_.data()));
  SetRoom(room_.data(), room_.data() + room_.size());
}

std::string WrittenThroughEachRoom(const std::function<void(LineChannel&)>& write) {
  std::string first;
  // Size 0 must stay first, as its text is the reference for the others.
  for (const std::size_t size : {0, 16, 64, 1 << 16}) {
    RoomChannel channel(size);
    write(channel);
    if (size == 0) {
      first = channel.Text();
    } else {
      EXPECT_EQ(channel.Text(), first) << "lending " << size << " bytes of room";
    }
  }
  return first;
}

}  // namespace varlok::test
