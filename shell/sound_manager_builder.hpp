#pragma once
// Every scene holds a Sound_Manager; the first one made survives and the later copies remove themselves.
namespace ft {

class Sound_Manager;

Sound_Manager* BuildSoundManager();

}  // namespace ft
