#pragma once
// engine::SyncDataFolder: called once a write into the data folder is complete (the atomic writer's
// commit, the save's last rename), so that it lasts where the folder's storage needs a step of its
// own. On the desktop the write is on disk already and this does nothing. In the browser the folder
// lives in memory over IndexedDB (storage/web/data-folder.js): the call schedules a copy of the
// folder to IndexedDB once the frame returns to the browser; writes made while a copy runs start one
// more after it. A copy that fails is logged as an error; the files stay in memory and the next
// write tries again.
namespace engine {

void SyncDataFolder();

}  // namespace engine
