// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

/*
 * firstpaint: starts a program and prints how long it takes until its first top-level window
 * is mapped and first drawn into, and the program's peak memory, then stops it.
 *
 *   firstpaint [-t TIMEOUT_MS] -- PROGRAM [ARGS...]
 *   prints: MAP_MS PAINT_MS VMHWM_KB
 *
 * Event-driven, no polling: before the program is started, every new child of the root window
 * is watched for its own MapNotify (which still arrives after a window manager reparents it)
 * and given a DAMAGE object. A window is the program's when the X-Resource extension names the
 * program's PID as the owner of its client, which leaves out the window manager's frames.
 *
 * Build: cc -O2 -o firstpaint firstpaint.c -lX11 -lXdamage -lXRes
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static pid_t owner_pid(Display *dpy, Window w) {
    XResClientIdSpec query = {w, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue *values = NULL;
    pid_t pid = -1;
    if (XResQueryClientIds(dpy, 1, &query, &count, &values) == Success) {
        for (long i = 0; i < count; ++i)
            if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID)
                pid = XResGetClientPid(&values[i]);
        XResClientIdsDestroy(count, values);
    }
    return pid;
}

static long vm_hwm_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    fclose(f);
    return kb;
}

static int ignore_errors(Display *dpy, XErrorEvent *e) {
    (void)dpy;
    (void)e; /* windows may vanish between an event and a query */
    return 0;
}

int main(int argc, char **argv) {
    int timeout_ms = 20000, first = 1;
    if (argc > 2 && strcmp(argv[1], "-t") == 0) {
        timeout_ms = atoi(argv[2]);
        first = 3;
    }
    if (first < argc && strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc) {
        fprintf(stderr, "usage: firstpaint [-t TIMEOUT_MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!dpy || !XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "firstpaint: no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    double map_ms = -1, paint_ms = -1;
    Window mapped = 0;
    while (paint_ms < 0) {
        const double left = timeout_ms - (now_ms() - start);
        if (left <= 0)
            break;
        if (!XPending(dpy)) {
            struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, (int)left);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            XSelectInput(dpy, e.xcreatewindow.window, StructureNotifyMask);
            XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (e.type == MapNotify && !mapped && !e.xmap.override_redirect &&
                   e.xmap.event == e.xmap.window) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, e.xmap.window, &a) && a.width > 1 && a.height > 1 &&
                owner_pid(dpy, e.xmap.window) == child) {
                mapped = e.xmap.window;
                map_ms = now_ms() - start;
            }
        } else if (e.type == damage_event + XDamageNotify) {
            const XDamageNotifyEvent *d = (const XDamageNotifyEvent *)&e;
            if (mapped && d->drawable == mapped)
                paint_ms = now_ms() - start;
            XDamageSubtract(dpy, d->damage, None, None);
        }
    }
    usleep(300 * 1000); /* let the first frame settle before memory is read */
    const long hwm = vm_hwm_kb(child);
    kill(-child, SIGTERM);
    waitpid(child, NULL, 0);
    if (paint_ms < 0) {
        fprintf(stderr, "firstpaint: no window drawn within %d ms\n", timeout_ms);
        return 1;
    }
    printf("%.1f %.1f %ld\n", map_ms, paint_ms, hwm);
    return 0;
}
