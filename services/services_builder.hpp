#pragma once
// The object that carries the services for the whole run. Every scene build calls this; the first copy
// survives scene loads and later copies remove themselves before they start anything.
namespace ft {

struct Settings;
class GameObject;

GameObject* BuildServices(const Settings& settings);

}  // namespace ft
