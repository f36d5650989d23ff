#pragma once

#include <QString>

class Scheduler;
class Dialogs;
class SoundPlayer;
class Tones;
class HelpViewer;
class WebLauncher;

// What the windows are given of the platform; tests hand in recording forms.
struct Services
{
    Scheduler &scheduler;
    Dialogs &dialogs;
    SoundPlayer &sound;
    Tones &tones; // the recognition test's beeps
    HelpViewer &help;
    WebLauncher &web;
    QString packsDir; // where the font and voice packs are found
};
